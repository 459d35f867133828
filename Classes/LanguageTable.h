#pragma once
// The device language table (55 two-letter codes) and the app's own numbering
// of its eleven languages.
#include <array>
#include <string_view>

// App language indices (the number in "title%d.png", "Language_%d.png" and the
// stored "MyMultiLanguageID").
enum AppLanguage {
    kAppChinese = 0,
    kAppFrench,
    kAppGerman,
    kAppSpanish,
    kAppRussian,
    kAppKorean,
    kAppJapanese,
    kAppDutch,
    kAppArabic,
    kAppHindi,
    kAppEnglish,  // 10
    kAppLanguageCount
};

constexpr int kDeviceLanguageCount = 55;
// Device table index of "en": the result when the device code matches nothing.
constexpr int kDeviceLanguageEnglish = 13;

extern const std::array<std::string_view, kDeviceLanguageCount> kDeviceLanguageCodes;

// Position of `code` in the device table (exact, case-sensitive compare, first
// match); 13 ("en") when no entry is equal, "" and "en_US" included.
int deviceLanguageIndexForCode(std::string_view code);

// Maps a device table index (0..54) to the app language index (0..10):
// zh, fr, de, es, ru, ko, ja, nl, ar, hi give 0..9; every other index,
// out-of-range ones included, gives 10 (English). The title scene calls this
// each time it decides the language without a stored choice.
int appLanguageIndexForDevice(int deviceIndex);

// A stored "MyMultiLanguageID" made safe for use: values 0..10 pass, anything
// else (the Java side shares the store) logs a line and gives 10 (English).
int appLanguageIndexFromStore(int stored);
