# Run after the toolkit's helper has written the LV2 bundle's dsp.ttl (cmake -DDSP_TTL=<file> -P ...).
# The toolkit files every effect under the generic lv2:Plugin class, and it writes the company
# e-mail address verbatim as an IRI: empty (or a bare address) that is a relative IRI, which
# hosts resolve to the URL of dsp.ttl itself and show as the author's e-mail.
if(NOT DSP_TTL OR NOT EXISTS "${DSP_TTL}")
    message(FATAL_ERROR "no dsp.ttl at '${DSP_TTL}'")
endif()

file(READ "${DSP_TTL}" ttl)

set(generic_class "\ta lv2:Plugin ;\n")
set(own_classes "\ta lv2:Plugin , lv2:EQPlugin , doap:Project ;\n")

string(FIND "${ttl}" "${own_classes}" already_adjusted)

if(already_adjusted EQUAL -1)
    string(FIND "${ttl}" "${generic_class}" class_line)

    if(class_line EQUAL -1)
        message(FATAL_ERROR "${DSP_TTL}: the plug-in's class line was not found; the toolkit's output has changed")
    endif()

    string(REPLACE "${generic_class}" "${own_classes}" ttl "${ttl}")
endif()

# A mailbox is kept only when it is a mailto: IRI.
string(REGEX REPLACE "\t\tfoaf:mbox <([^m>][^>]*|m[^a>][^>]*|)> ;\n" "" ttl "${ttl}")

file(WRITE "${DSP_TTL}" "${ttl}")
