// The two loaders of the skin model: a description file with its pictures and cursor from a
// skin folder, and the built-in skin. Platform-free: the Win32 adapter then makes the bitmaps
// (two of MainBitmap: clean and working), the cursor and the font, and places the window.
#pragma once

#include <string>
#include <vector>

#include "platform/CursorFiles.h"
#include "platform/FileSystem.h"
#include "resources/ResourceIds.h"
#include "skin/BmpDecoder.h"
#include "skin/BuiltInSkinData.h"
#include "skin/SkinDescription.h"

namespace qv {

// What a description read met, for qvtool. failures: what made the read fail (the first one
// ends the read as the program does, except that every malformed coordinate and colour is
// listed); warnings: what the program passes over (a picture that does not load, an optional
// key missing or malformed).
struct SkinReadReport {
  std::vector<std::string> failures;
  std::vector<std::string> warnings;
};

// Fills model from the description at descriptionPath and the files beside it in folder. The
// model is partly overwritten on failure (the caller then loads the built-in skin). IsDefault
// is the caller's. On success the adapter creates the font and places the main window. The
// cursor must pass the structural check and, when cursors is given, load on the system.
bool ReadSkinDescription(FileSystem& files, const std::string& folder, const std::string& descriptionPath,
                         SkinDescription& model, CursorFiles* cursors = nullptr, SkinReadReport* report = nullptr);

// The skin author's name from COMMON/Manufacturer (31 bytes), for the skin chooser.
std::string ReadSkinManufacturer(FileSystem& files, const std::string& descriptionPath);

// Reads a BMP file into slot; false (slot unchanged) when it cannot be read or is no picture
// the program takes. why, when given, says what is wrong.
bool LoadSkinBitmap(FileSystem& files, const std::string& path, Picture& slot, std::string* why = nullptr);

// The built-in skin record: 464 bytes, 116 little-endian 32-bit integers.
inline constexpr std::size_t kBuiltInSkinRecordSize = 464;
inline constexpr int kBuiltInMainPicture = IDB_FACE;
inline constexpr int kBuiltInCursor = IDCUR_POINTER;
inline constexpr int kBuiltInSkinRecord = IDR_SKIN_RECORD;
inline constexpr int kBuiltInAboutPicture = IDB_ABOUT;
inline constexpr int kBuiltInMainPicture2x = IDB_FACE_2X;
inline constexpr int kBuiltInAboutPicture2x = IDB_ABOUT_2X;

// Fills the model from a record and two BMP pictures (whole files or packed DIBs, as a BITMAP
// resource holds them). A record shorter than 464 bytes leaves the missing fields at 0; a
// picture that does not decode leaves its slot. FontFace and RegionColor keep what they held.
// The main window needs only the pictures' bitmap data (PictureParts::BitmapOnly): the
// built-in skin has no outline to trace.
void LoadBuiltInSkin(SkinDescription& model, const BuiltInSkinBytes& bytes,
                     PictureParts parts = PictureParts::Everything);
// The same from the copies compiled into the program (skin/CompiledBuiltInSkin.cpp).
void LoadBuiltInSkin(SkinDescription& model, PictureParts parts = PictureParts::Everything);

}  // namespace qv
