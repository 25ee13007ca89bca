// TodayNotice: the lines a notification announces, and the record of those it did.
#include "app/logic/TodayNotice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace qv {
namespace {

// A line is remembered by a hash of its text, so the record stays short whatever the lines hold.
std::uint32_t LineHash(const std::string& line) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : line) h = (h ^ c) * 16777619u;
  return h;
}

// Enough for any day's lines; older hashes go first.
constexpr std::size_t kRecordLimit = 200;

}  // namespace

void TodayNotice::Restore(const std::string& record) {
  day_ = 0;
  announced_.clear();
  const std::size_t colon = record.find(':');
  if (colon != 8) return;
  int day = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    if (record[i] < '0' || record[i] > '9') return;
    day = day * 10 + (record[i] - '0');
  }
  std::vector<std::uint32_t> hashes;
  for (std::size_t at = colon + 1; at < record.size();) {
    std::size_t end = record.find(',', at);
    if (end == std::string::npos) end = record.size();
    const std::string hex = record.substr(at, end - at);
    if (hex.empty() || hex.size() > 8 || hex.find_first_not_of("0123456789abcdef") != std::string::npos) return;
    hashes.push_back(static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16)));
    at = end + 1;
  }
  day_ = day;
  announced_ = std::move(hashes);
}

std::string TodayNotice::Record() const {
  if (day_ == 0) return std::string();
  char head[16];
  std::snprintf(head, sizeof head, "%08d:", day_);
  // The newest hashes that fit the store's text: a day of more lines than that may announce its
  // first ones again after a restart, never lose the record as a whole.
  std::vector<std::string> hexes;
  std::size_t length = std::strlen(head);
  for (auto h = announced_.rbegin(); h != announced_.rend(); ++h) {
    char hex[12];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(*h));
    const std::size_t grown = length + std::strlen(hex) + (hexes.empty() ? 0 : 1);
    if (grown > kNoticeRecordLimit) break;
    length = grown;
    hexes.push_back(hex);
  }
  std::string out = head;
  for (auto hex = hexes.rbegin(); hex != hexes.rend(); ++hex) {
    if (hex != hexes.rbegin()) out += ',';
    out += *hex;
  }
  return out;
}

std::optional<TodayBalloon> TodayNotice::Announce(const std::vector<std::string>& lines, int day,
                                                  const TodayNoticeTexts& texts) {
  if (day != day_) {
    day_ = day;
    announced_.clear();
  }
  std::vector<const std::string*> fresh;
  for (const std::string& line : lines) {
    const std::uint32_t h = LineHash(line);
    if (std::find(announced_.begin(), announced_.end(), h) != announced_.end()) continue;
    announced_.push_back(h);
    fresh.push_back(&line);
  }
  if (announced_.size() > kRecordLimit) announced_.erase(announced_.begin(), announced_.end() - kRecordLimit);
  if (fresh.empty()) return std::nullopt;

  TodayBalloon balloon;
  balloon.title = texts.title.substr(0, kBalloonTitleLimit);
  const int shown = std::min<int>(kBalloonLines, static_cast<int>(fresh.size()));
  std::string more;
  if (static_cast<int>(fresh.size()) > shown) {
    // The text may come from a language file: its "%d" is replaced, never used as a format.
    more = texts.more.substr(0, 64);
    const std::string count = std::to_string(fresh.size() - shown);
    const std::size_t at = more.find("%d");
    more = at == std::string::npos ? more + " " + count : more.replace(at, 2, count);
  }
  // Each line gets an equal share of what the "more" line leaves, so all three are seen.
  const std::size_t room = kBalloonTextLimit - std::min(kBalloonTextLimit, more.empty() ? 0 : more.size() + 2);
  const std::size_t share = room / shown - (shown > 1 ? 2 : 0);
  for (int i = 0; i < shown; ++i) {
    if (i) balloon.text += "\r\n";
    const std::string& line = *fresh[i];
    balloon.text += line.size() > share ? line.substr(0, share - 3) + "..." : line;
  }
  if (!more.empty()) balloon.text += "\r\n" + more;
  balloon.text = balloon.text.substr(0, kBalloonTextLimit);
  return balloon;
}

std::vector<std::string> TodayNotice::TodayLines(const std::string& paneText) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < paneText.size();) {
    std::size_t end = paneText.find("\r\n", at);
    if (end == std::string::npos) end = paneText.size();
    if (end > at && (paneText[at] == '+' || paneText[at] == '-'))
      lines.push_back(paneText.substr(at + 1, end - at - 1));
    at = end + 2;
  }
  return lines;
}

}  // namespace qv
