#pragma once
#include <string>

// The file of the font labels are drawn in: DejaVu Sans as fontconfig finds
// it, else the path the Debian package installs it at.
std::string findFontFile();
