/*
 * Asks fontconfig for a scalable font and returns the path of its file, or a fixed path when the
 * configuration, the match or the file name can't be had.
 */
#include "FontFile.h"

#include <fontconfig/fontconfig.h>

namespace {
const char* kFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string findFontFile() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return kFallback;
    std::string file;
    if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:scalable=true"))) {
        // FcFontMatch expects both substitutions to have been applied to the pattern.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
                // The path belongs to the match, so it is copied before the match is destroyed.
                file = reinterpret_cast<const char*>(path);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file.empty() ? kFallback : file;
}
