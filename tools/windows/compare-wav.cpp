// Compares the samples of two 32-bit float WAV files (as the command-line host writes them).
//   compare-wav a.wav b.wav [tolerance]    exit 0 when every sample differs by at most tolerance
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

// Walks the RIFF chunks up to the first "data" chunk and copies its bytes as floats. The format
// chunk is skipped like the others, so callers must pass 32-bit float files. A file that cannot be
// opened yields no bytes and fails the size check.
static bool readSamples (const char* path, std::vector<float>& samples)
{
    std::ifstream in (path, std::ios::binary);
    const std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());

    if (bytes.size() < 12 || std::memcmp (bytes.data(), "RIFF", 4) != 0 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
        return false;

    for (size_t pos = 12; pos + 8 <= bytes.size();)
    {
        std::uint32_t size = 0;
        std::memcpy (&size, bytes.data() + pos + 4, 4);

        if (std::memcmp (bytes.data() + pos, "data", 4) == 0)
        {
            if (pos + 8 + size > bytes.size())
                return false;

            samples.resize (size / sizeof (float));
            std::memcpy (samples.data(), bytes.data() + pos + 8, samples.size() * sizeof (float));
            return true;
        }

        // RIFF pads chunks to an even length without counting the pad byte: size 5 advances by 8 +
        // 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }

    return false;
}

int main (int argc, char** argv)
{
    if (argc < 3)
        return 2;

    std::vector<float> a, b;

    if (! readSamples (argv[1], a) || ! readSamples (argv[2], b))
    {
        std::fprintf (stderr, "cannot read the samples of %s or %s\n", argv[1], argv[2]);
        return 2;
    }

    // Exit code 1 means the files differ, 2 that there was nothing to compare.
    if (a.size() != b.size() || a.empty())
    {
        std::fprintf (stderr, "%zu and %zu samples\n", a.size(), b.size());
        return 1;
    }

    const double tolerance = argc > 3 ? std::atof (argv[3]) : 0.0;
    double largest = 0.0;
    size_t differing = 0;

    for (size_t i = 0; i < a.size(); ++i)
    {
        const double difference = std::fabs ((double) a[i] - (double) b[i]);
        largest = std::fmax (largest, difference);
        // Compares bits, so 0.0 and -0.0 count as differing although their difference is 0.
        differing += (std::memcmp (&a[i], &b[i], sizeof (float)) != 0) ? 1 : 0;
    }

    std::printf ("%zu samples, %zu differ, largest difference %.3g\n", a.size(), differing, largest);
    // Without a tolerance the samples must match bit for bit; otherwise only the largest
    // difference counts.
    return (tolerance == 0.0 ? differing == 0 : largest <= tolerance) ? 0 : 1;
}
