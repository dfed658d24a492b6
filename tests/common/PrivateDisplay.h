/*
 * Starts an Xvfb process on an unused display number, waits until its socket appears and then
 * points DISPLAY at it; the destructor puts the former value back and ends the process. A server
 * value above zero marks success and tells the destructor whether there is anything to undo.
 * DISPLAY belongs to the whole process, so code that opens a display must run after the
 * constructor to reach this server.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <optional>
#include <string>

#if JUCE_LINUX || JUCE_BSD
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace testsupport
{
// An X server of this test program's own (Xvfb), made the program's $DISPLAY while it lives.
// Keyboard focus and window stacking belong to a whole display: tests that run side by side on
// one display would take the focus from each other. Without Xvfb the display stays as it was.
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
#if JUCE_LINUX || JUCE_BSD
        const juce::File xvfb ("/usr/bin/Xvfb");

        if (! xvfb.existsAsFile())
            return;

        for (int attempt = 0; attempt < 20 && server <= 0; ++attempt)
        {
            // Spreads programs over displays 300 to 5299. Process id 1000 gives 300 + 7000 % 5000
            // = 2300 on the first attempt and 300 + 7131 % 5000 = 2431 on the second.
            const auto number = 300 + (int) (((unsigned) ::getpid() * 7u + (unsigned) attempt * 131u) % 5000u);
            const juce::File socket ("/tmp/.X11-unix/X" + juce::String (number));

            if (socket.exists() || juce::File ("/tmp/.X" + juce::String (number) + "-lock").exists())
                continue;

            const auto name = ":" + juce::String (number);
            // posix_spawn takes writable char pointers, so args owns the text and has to outlive
            // argv.
            std::string args[] = { xvfb.getFullPathName().toStdString(), name.toStdString(), "-screen", "0",
                                   "1920x1080x24", "-nolisten", "tcp" };
            char* argv[] = { args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                             args[4].data(), args[5].data(), args[6].data(), nullptr };

            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init (&actions);
            posix_spawn_file_actions_addopen (&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen (&actions, 2, "/dev/null", O_WRONLY, 0);

            pid_t pid = 0;
            const auto spawned = ::posix_spawn (&pid, argv[0], &actions, nullptr, argv, environ) == 0;
            posix_spawn_file_actions_destroy (&actions);

            if (! spawned)
                return;

            for (int wait = 0; wait < 100; ++wait)
            {
                if (socket.exists())
                {
                    server = pid;
                    displayNumber = number;
                    break;
                }

                int status = 0;

                if (::waitpid (pid, &status, WNOHANG) == pid) // it stopped: the number was taken
                {
                    // waitpid has already reaped this child, so a cleared pid keeps stop() below
                    // from signalling an id the system may reuse.
                    pid = 0;
                    break;
                }

                juce::Thread::sleep (50);
            }

            // Still running but without a socket after about five seconds: end it before trying
            // another number.
            if (server <= 0 && pid > 0)
                stop (pid);
        }

        if (server > 0)
        {
            if (const auto* previous = std::getenv ("DISPLAY"))
                previousDisplay = std::string (previous);

            ::setenv ("DISPLAY", (":" + juce::String (displayNumber)).toRawUTF8(), 1);
        }
#endif
    }

    ~PrivateDisplay()
    {
#if JUCE_LINUX || JUCE_BSD
        if (server <= 0)
            return;

        if (previousDisplay.has_value())
            ::setenv ("DISPLAY", previousDisplay->c_str(), 1);
        else
            ::unsetenv ("DISPLAY");

        stop (server);
#endif
    }

    bool isRunning() const noexcept { return server > 0; }

private:
#if JUCE_LINUX || JUCE_BSD
    pid_t server = 0;
    int displayNumber = 0;
    // Empty when DISPLAY was unset, which is restored by unsetting it again, not by an empty
    // string.
    std::optional<std::string> previousDisplay;

    // Allows about two seconds after SIGTERM, then kills; the blocking waitpid at the end leaves
    // no zombie.
    static void stop (pid_t pid)
    {
        ::kill (pid, SIGTERM);

        for (int i = 0; i < 100; ++i)
        {
            int status = 0;

            if (::waitpid (pid, &status, WNOHANG) == pid)
                return;

            juce::Thread::sleep (20);
        }

        ::kill (pid, SIGKILL);
        int status = 0;
        ::waitpid (pid, &status, 0);
    }
#else
    // Stays 0, so isRunning() is false here.
    int server = 0;
#endif

    JUCE_DECLARE_NON_COPYABLE (PrivateDisplay)
};
} // namespace testsupport
