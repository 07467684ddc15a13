// The scenario script parser: any text gives commands that point back at their own lines, or the first
// malformed line with a reason.
#include "app/scenario/script.hpp"
#include "fuzz_check.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    const scenario::ParseResult result = scenario::parseScript(text);
    if (result.error) {
        FUZZ_CHECK(result.error->line >= 1 && result.error->line <= lines);
        FUZZ_CHECK(!result.error->reason.empty());
        return 0;
    }
    int previous = 0;
    for (const scenario::Command& command : result.script.commands) {
        FUZZ_CHECK(command.line > previous && command.line <= lines);
        FUZZ_CHECK(!command.text.empty());
        FUZZ_CHECK(std::isfinite(command.seconds) && command.seconds >= 0.0 && command.frames >= 0);
        previous = command.line;
    }
    return 0;
}
