// Font: an authored font asset — the TrueType files of its regular and bold faces.
#pragma once

#include <string>

#include "engine/asset/asset.h"

namespace Engine {

// Authored as an asset:
//   "_file"      the regular face, a path under the content folder (or absolute); empty: the default font
//   "_boldFile"  the bold face; empty: the regular face drawn bold by the rasteriser
// Text without a font uses the default font (FontLibrary::SetDefaultFiles).
class Font : public Asset {
    VELORA_CLASS(Font, Asset)

public:
    std::string _file;
    std::string _boldFile;

    static void DeclareFields(Fields<Font>& f) { f.Add("_file", &Font::_file).Add("_boldFile", &Font::_boldFile); }
};

}  // namespace Engine
