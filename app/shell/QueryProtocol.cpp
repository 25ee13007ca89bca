#include "app/shell/QueryProtocol.h"

#include <cstdint>
#include <cstring>

#include "engine/ShellIntegration.h"

namespace qv {
namespace {

void PutLittleEndian(std::string& out, int value) {
  uint32_t v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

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
  const void* zero = std::memchr(bytes, '\0', size);
  size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
  return std::string(bytes, length);
}

HandOver InterpretHandOver(const std::string& payload) {
  HandOver result;
  if (payload.empty() || HoldsDailyArgument(payload)) return result;
  result.ignore = false;
  result.skinPath = payload;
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
    if (block[at] == '\0' && at + 1 == block.size()) break;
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
  out.swap(links);
  return true;
}

std::string EncodePaneText(const std::string& text) { return text + '\0'; }

}  // namespace qv
