/*
 * Turns a device language code into an app language in two steps: the code's position in a table,
 * then that position through a short list of pairs. Both steps fall back to English, so unknown
 * input still gives a usable index. The pairs refer to codes by bare position, so inserting or
 * reordering codes means renumbering the pairs.
 */
#include "LanguageTable.h"

#include "engine/core/Log.h"

const std::array<std::string_view, kDeviceLanguageCount> kDeviceLanguageCodes = {
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da",
    "de", "el", "em", "en", "eo", "es", "et", "fa", "fi", "fr",
    "he", "hi", "hr", "hu", "id", "it", "ja", "ka", "kn", "ko",
    "lt", "lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px",
    "ro", "ru", "sk", "sl", "sq", "sr", "sv", "ta", "te", "th",
    "tr", "uk", "ur", "vi", "zh",
};

namespace {
struct DeviceToApp {
    int device;
    int app;
};
// For example, "de" stands at position 10, and {10, kAppGerman} turns that into app index 2.
constexpr DeviceToApp kDeviceToApp[] = {
    {54, kAppChinese}, {19, kAppFrench},   {10, kAppGerman}, {15, kAppSpanish}, {41, kAppRussian},
    {29, kAppKorean},  {26, kAppJapanese}, {34, kAppDutch},  {2, kAppArabic},   {21, kAppHindi},
};
}  // namespace

int deviceLanguageIndexForCode(std::string_view code) {
    for (int i = 0; i < kDeviceLanguageCount; ++i) {
        if (kDeviceLanguageCodes[static_cast<size_t>(i)] == code) return i;
    }
    return kDeviceLanguageEnglish;
}

int appLanguageIndexForDevice(int deviceIndex) {
    for (const DeviceToApp& m : kDeviceToApp) {
        if (m.device == deviceIndex) return m.app;
    }
    return kAppEnglish;
}

int appLanguageIndexFromStore(int stored) {
    if (stored >= 0 && stored < kAppLanguageCount) return stored;
    engine::log("MyMultiLanguageID %d out of range, using English", stored);
    return kAppEnglish;
}
