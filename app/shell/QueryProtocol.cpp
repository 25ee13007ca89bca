/*
 * Turns command lines and reply data into the byte records exchanged between processes, and back.
 * Incoming payloads pass through CopyPayload, which bounds them, and InterpretHandOver then splits
 * them into a skin path. The link and pane text encoders each have a decoder that must be changed
 * in step with them. These functions share no state and call no window functions.
 */
#include "app/shell/QueryProtocol.h"

#include <cstdint>
#include <cstring>

#include "engine/ShellIntegration.h"

namespace qv {
namespace {

void PutLittleEndian(std::string& out, int value) {
  // Unsigned, so that the shifts are well defined for negative values too; 300 gives the bytes 2C
  // 01 00 00.
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// The caller guarantees four readable bytes from `at`. The step through unsigned char keeps a byte
// such as 0xFF from being sign-extended over the higher bytes.
int GetLittleEndian(const std::string& in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return static_cast<int>(v);
}

}  // namespace

std::optional<std::string> CopyPayload(const void* data, size_t size) {
  if (size > kMaxPayload) return std::nullopt;
  if (data == nullptr || size == 0) return std::string();
  const char* bytes = static_cast<const char*>(data);
  // The text ends at its first NUL, but a sender need not have included one, so the search stops
  // at the declared size.
  const void* zero = std::memchr(bytes, '\0', size);
  size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
  return std::string(bytes, length);
}

std::vector<std::string> SplitArguments(const std::string& commandLine) {
  std::vector<std::string> arguments;
  std::string current;
  bool started = false, quoted = false;
  for (size_t at = 0; at < commandLine.size();) {
    const char c = commandLine[at];
    if ((c == ' ' || c == '\t') && !quoted) {
      if (started) arguments.push_back(current);
      current.clear();
      started = false;
      ++at;
      continue;
    }
    // Set by an opening quote as well, so "" on its own yields an empty argument instead of
    // vanishing.
    started = true;
    if (c == '\\') {
      size_t end = commandLine.find_first_not_of('\\', at);
      if (end == std::string::npos) end = commandLine.size();
      const size_t count = end - at;
      if (end < commandLine.size() && commandLine[end] == '"') {
        // Three backslashes and a quote: 3 / 2 appends one backslash, and the odd one makes the
        // quote literal and steps over it. With two, the quote is left for the next round, which
        // opens or closes the quoted part.
        current.append(count / 2, '\\');
        if (count % 2 == 1) {
          current.push_back('"');
          ++end;
        }
      } else {
        current.append(count, '\\');
      }
      at = end;
    } else if (c == '"') {
      if (quoted && at + 1 < commandLine.size() && commandLine[at + 1] == '"') {
        current.push_back('"');
        at += 2;
      } else {
        quoted = !quoted;
        ++at;
      }
    } else {
      current.push_back(c);
      ++at;
    }
  }
  if (started) arguments.push_back(current);
  return arguments;
}

HandOver InterpretHandOver(const std::string& payload) {
  HandOver result;
  if (payload.empty() || HoldsDailyArgument(payload)) return result;
  result.ignore = false;
  // A quote that is part of an argument (\" on the command line) has no place in a path either.
  for (const std::string& argument : SplitArguments(payload)) {
    // Rejoining allows an unquoted path with blanks, though a run of blanks between arguments
    // shrinks to one.
    if (!result.skinPath.empty()) result.skinPath.push_back(' ');
    result.skinPath += argument;
  }
  std::erase(result.skinPath, '"');
  return result;
}

std::string EncodeLinkBlock(const std::vector<PaneLink>& links) {
  std::string block;
  for (const PaneLink& link : links) {
    PutLittleEndian(block, link.start);
    PutLittleEndian(block, link.end);
    block += link.target;
    block.push_back('\0');
  }
  block.push_back('\0');
  return block;
}

bool DecodeLinkBlock(const std::string& block, std::vector<DecodedLink>& out) {
  std::vector<DecodedLink> links;
  size_t at = 0;
  for (;;) {
    if (at >= block.size()) return false;
    // A NUL ends the block only as its very last byte; elsewhere it may be the low byte of a start
    // such as 0 or 256.
    if (block[at] == '\0' && at + 1 == block.size()) break;
    // Eight bytes of numbers and at least the target's NUL must remain.
    if (at + 8 >= block.size()) return false;
    DecodedLink link;
    link.start = GetLittleEndian(block, at);
    link.end = GetLittleEndian(block, at + 4);
    size_t zero = block.find('\0', at + 8);
    if (zero == std::string::npos) return false;
    link.target = block.substr(at + 8, zero - at - 8);
    links.push_back(link);
    at = zero + 1;
  }
  // Reached only after the whole block was read, so a malformed one leaves `out` untouched.
  out.swap(links);
  return true;
}

std::string EncodePaneText(const std::string& text) {
  if (text.size() + 1 <= kMaxPaneTextRecord) return text + '\0';
  const std::string whole = std::to_string(text.size());
  // For 3,000,000 characters the length takes 7 digits and room is 1,999,991; with the digits and
  // two NULs that fills the 2,000,000 bytes exactly.
  const size_t room = kMaxPaneTextRecord - 2 - whole.size();  // beside the two NULs and the length
  // Searching from room - 2 keeps both characters of the line break inside the room. Without any
  // break there, the text is cut at the room itself.
  const size_t lineEnd = text.rfind("\r\n", room - 2);
  const size_t cut = lineEnd == std::string::npos ? room : lineEnd + 2;
  std::string record = text.substr(0, cut);
  record.push_back('\0');
  record += whole;
  record.push_back('\0');
  return record;
}

DecodedPaneText DecodePaneText(const std::string& record) {
  DecodedPaneText decoded;
  const size_t zero = record.find('\0');
  decoded.text = record.substr(0, zero);
  if (zero == std::string::npos || zero + 1 >= record.size()) return decoded;
  const std::string digits = record.substr(zero + 1, record.find('\0', zero + 1) - zero - 1);
  // Nineteen digits always fit stoull, so it cannot throw here; anything else leaves the text
  // without a whole length.
  if (!digits.empty() && digits.size() < 20 && digits.find_first_not_of("0123456789") == std::string::npos)
    decoded.wholeLength = static_cast<size_t>(std::stoull(digits));
  return decoded;
}

}  // namespace qv
