// Settings file parser: any bytes parse or fail cleanly, and whatever the writer
// produces (for keys and values drawn from the input) reads back the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "engine/services/SettingsFormat.h"

using engine::SettingsFormat;

namespace {
void roundTrip(const SettingsFormat::Values& values) {
    std::string text = SettingsFormat::serialize(values);
    SettingsFormat::Values back;
    if (!SettingsFormat::parse(text, back)) std::abort();
    // Compare through the text: NaN values are not equal to themselves.
    if (back.size() != values.size() || SettingsFormat::serialize(back) != text) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsFormat::Values parsed;
    std::string error;
    if (SettingsFormat::parse(std::string(reinterpret_cast<const char*>(data), size), parsed, &error)) {
        roundTrip(parsed);
    } else if (error.empty() || !parsed.empty()) {
        std::abort();
    }

    FuzzedDataProvider in(data, size);
    SettingsFormat::Values made;
    while (in.remaining_bytes() > 0) {
        std::string key = in.ConsumeRandomLengthString(64);
        switch (in.ConsumeIntegralInRange(0, 3)) {
            case 0: made[key] = in.ConsumeBool(); break;
            case 1: made[key] = in.ConsumeIntegral<int>(); break;
            case 2: {
                auto bits = in.ConsumeIntegral<uint32_t>();  // every pattern: NaN, infinities, subnormals
                float f;
                std::memcpy(&f, &bits, sizeof f);
                made[key] = f;
                break;
            }
            default: made[key] = in.ConsumeRandomLengthString(256); break;
        }
    }
    roundTrip(made);
    return 0;
}
