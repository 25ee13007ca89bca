// The text of a user's file as the program works with it: the encoding found from the file's
// bytes (Windows-1251, UTF-8, UTF-16 with a byte-order mark), converted once to Windows-1251
// with CR LF line ends, and the way back from a line of that text to the line in the file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class FileEncoding { Cp1251, Utf8, Utf16Le, Utf16Be };

// Where one line starts in the converted text and in the file's own bytes.
struct LineStart {
  int text = 0;
  int source = 0;
};

// How a converted text maps back to the file it came from.
struct FileTextLayout {
  FileEncoding encoding = FileEncoding::Cp1251;
  // Every line start, in order. Empty when the text is the file's bytes themselves (a
  // Windows-1251 file with CR LF ends): each offset then is its own.
  std::vector<LineStart> lines;
};

// A UTF-8 byte-order mark, or else text that is valid UTF-8 and holds at least one multi-byte
// sequence, is UTF-8; FF FE and FE FF open UTF-16; anything else is Windows-1251. The text is
// taken up to its first zero byte.
FileEncoding DetectEncoding(std::string_view bytes);

// The file's content as program text: Windows-1251, every CR LF, lone LF and lone CR made a
// CR LF, the byte-order mark dropped, cut at the first zero character. Characters the code
// page lacks, and bytes that are no character of the encoding, become '?'. A file that needs
// nothing of this is handed back in its own buffer.
std::string FileText(std::string bytes);
std::string FileText(std::string bytes, FileTextLayout& layout);

// The offset in the file's bytes of the line that starts at textOffset in the converted text;
// -1 when no line starts there. Without line starts (the text is the file's bytes) the offset
// is its own, and the caller checks that a line starts there.
int SourceOffset(const FileTextLayout& layout, int textOffset);
// The way back: the offset in the converted text of the line that starts at sourceOffset in
// the file, -1 when none does; the offset itself without line starts.
int TextOffset(const FileTextLayout& layout, int sourceOffset);

// ";" as the file's encoding writes it.
std::string_view EncodedSemicolon(FileEncoding encoding);

}  // namespace qv
