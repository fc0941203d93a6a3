// libFuzzer target for the input-script reader: any text is refused cleanly or read as a script,
// and a script that reads is replayed through the touch and key tracker for its first frames.
#include <cstdint>
#include <string>

#include "platform/headless/HeadlessBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    platform::ScriptedInput input;
    std::string error;
    if (!input.LoadScript(text, &error)) return 0;
    platform::InputState state;
    for (uint64_t frame = 0; frame <= 12; ++frame)
        input.Apply(state, frame);
    return 0;
}
