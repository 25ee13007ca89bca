// The vCard reader: cards, their names and dates, and the lines made of them.
#include "import/VCardImport.h"

#include <cstdio>

#include "import/ContentLines.h"

namespace qv {
namespace {

// Collects the properties of a vCard between BEGIN and END, then turns its dates into entry lines.
// ImportVCards fills one Card at a time, and MapCard settles the name and labels once END is
// reached, since the properties may come in any order. ParseCardDate reads the value and
// FormatLine writes the line. Dates that cannot be used go to result.refused with a reason, while
// the card's other dates are still imported.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Digits(std::string_view s, size_t at, size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (!IsDigit(s[i])) return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

struct Card {
  int line = 0;
  std::string fn, n, org;  // program text
  struct Dated {
    // Points into the line list held by ImportVCards, which must outlive the card and stay
    // unchanged while cards are read.
    const ContentLine* property;
    std::string label;  // empty: the birthday
    std::string group;  // of an X-ABDATE, whose label is the X-ABLabel of the same group
  };
  std::vector<Dated> dates;
  std::vector<std::pair<std::string, std::string>> labels;  // group, label text
};

std::string NameFromN(const ContentLine& line) {
  std::string name;
  // Splitting comes before unescaping, so an escaped semicolon stays inside its component. The
  // components keep their order and empty ones vanish: "Smith;Ann;;;" gives "Smith Ann".
  for (const std::string& part : SplitUnescaped(RawValue(line), ';')) {
    const std::string text = CollapseBlanks(UnescapeText(part));
    if (text.empty()) continue;
    if (!name.empty()) name += ' ';
    name += text;
  }
  return ToProgramText(line, name);
}

std::string TextValue(const ContentLine& line) {
  return CollapseBlanks(UnescapeText(ToProgramText(line, RawValue(line))));
}

// An Apple label such as "_$!<Anniversary>!$_" names one of its built-in kinds.
std::string LabelText(const std::string& raw, const ImportOptions& options) {
  // The marks take four characters on either side, and the size check keeps size - 8 from wrapping
  // round. "_$!<Other>!$_" has 13 characters, so the 5 from index 4 on, "Other", are the label.
  if (raw.starts_with("_$!<") && raw.ends_with(">!$_") && raw.size() >= 8) {
    const std::string kind = raw.substr(4, raw.size() - 8);
    return AsciiUpper(kind) == "ANNIVERSARY" ? options.anniversaryLabel : kind;
  }
  return raw;
}

std::string FormatLine(const CardDate& d, const std::string& text) {
  char date[24];
  // Year 0 means no year and is left out: 5 March gives "5.03 ", and with 1990 "5.03.1990 ".
  if (d.year != 0)
    std::snprintf(date, sizeof date, "%d.%02d.%04d ", d.day, d.month, d.year);
  else
    std::snprintf(date, sizeof date, "%d.%02d ", d.day, d.month);
  return date + text;
}

void MapCard(const Card& card, ImportResult& result) {
  ++result.items;
  // FN is preferred, then N, then ORG.
  std::string name = !card.fn.empty() ? card.fn : !card.n.empty() ? card.n : card.org;
  if (name.empty()) {
    // A nameless card is refused only if it had dates to lose; otherwise it is passed over
    // silently, though still counted in items.
    if (!card.dates.empty()) result.refused.push_back({"", card.line, RefusalReason::NoName, ""});
    return;
  }
  for (const Card::Dated& dated : card.dates) {
    const ContentLine& p = *dated.property;
    const std::string value = RawValue(p);
    if (HasParam(p, "VALUE", "text")) {
      result.refused.push_back({name, p.number, RefusalReason::TextDate, ToProgramText(p, value)});
      continue;
    }
    CardDate d;
    if (!ParseCardDate(value, d)) {
      result.refused.push_back({name, p.number, RefusalReason::UnreadableDate, ToProgramText(p, value)});
      continue;
    }
    std::string label = dated.label;
    // Labels are matched here because a group's X-ABLabel may follow its X-ABDATE. A non-empty one
    // replaces the default anniversary label, and the last match wins.
    for (const auto& [group, text] : card.labels) {
      if (!dated.group.empty() && group == dated.group && !text.empty()) label = text;
    }
    std::string text = name;
    if (!label.empty()) text += ", " + label;
    result.lines.push_back({ImportTarget::Dates, FormatLine(d, text)});
  }
}

}  // namespace

bool ParseCardDate(std::string_view v, CardDate& out) {
  CardDate d;
  const size_t t = v.find('T');
  // A time of day is dropped, so "19900512T080000Z" is read as "19900512" with no shift of zone.
  if (t != std::string_view::npos) v = v.substr(0, t);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  if (v.starts_with("--")) {
    // The forms without a year are "--0512" and "--05-12"; d.year stays 0 for both.
    const std::string_view md = v.substr(2);
    if (md.size() == 4 && Digits(md, 0, 2, d.month) && Digits(md, 2, 2, d.day)) {
    } else if (md.size() == 5 && md[2] == '-' && Digits(md, 0, 2, d.month) && Digits(md, 3, 2, d.day)) {
    } else {
      return false;
    }
  } else if (v.size() == 8 && Digits(v, 0, 4, d.year) && Digits(v, 4, 2, d.month) && Digits(v, 6, 2, d.day)) {
  } else if (v.size() == 10 && v[4] == '-' && v[7] == '-' && Digits(v, 0, 4, d.year) && Digits(v, 5, 2, d.month) &&
             Digits(v, 8, 2, d.day)) {
  } else {
    return false;
  }
  // The year 1604 is read as no year, so "1604-02-29" becomes a plain 29 February and is checked
  // against 2000 below.
  if (d.year == 1604) d.year = 0;
  // Without a year the day must exist in some year: 29 February does.
  const bool valid =
      d.year != 0 ? CalendarDate::IsValidYmd(d.year, d.month, d.day) : CalendarDate::IsValidYmd(2000, d.month, d.day);
  if (!valid) return false;
  out = d;
  return true;
}

void ImportVCards(std::string_view bytes, const ImportOptions& options, ImportResult& result) {
  const std::vector<ContentLine> lines = ReadContentLines(bytes);
  bool open = false;
  Card card;
  for (const ContentLine& line : lines) {
    if (line.name == "BEGIN" && AsciiUpper(line.value) == "VCARD") {
      // A new BEGIN before END gives up the open card: it is refused and its dates are not mapped.
      if (open) result.refused.push_back({card.fn, card.line, RefusalReason::Unterminated, ""});
      card = Card();
      card.line = line.number;
      open = true;
      continue;
    }
    // Lines outside a card are ignored.
    if (!open) continue;
    if (line.name == "END" && AsciiUpper(line.value) == "VCARD") {
      MapCard(card, result);
      open = false;
    } else if (line.name == "FN" && card.fn.empty()) {
      card.fn = TextValue(line);
    } else if (line.name == "N" && card.n.empty()) {
      card.n = CollapseBlanks(NameFromN(line));
    } else if (line.name == "ORG" && card.org.empty()) {
      const std::vector<std::string> units = SplitUnescaped(RawValue(line), ';');
      // Only the first unit, the organisation itself, serves as a name: "Company;Sales" gives
      // "Company".
      card.org = CollapseBlanks(UnescapeText(ToProgramText(line, units.front())));
    } else if (line.name == "BDAY") {
      card.dates.push_back({&line, "", ""});
    } else if (line.name == "ANNIVERSARY" || line.name == "X-ANNIVERSARY") {
      card.dates.push_back({&line, options.anniversaryLabel, ""});
    } else if (line.name == "X-ABDATE") {
      card.dates.push_back({&line, options.anniversaryLabel, line.group});
    } else if (line.name == "X-ABLABEL" && !line.group.empty()) {
      card.labels.emplace_back(line.group, LabelText(TextValue(line), options));
    }
  }
  // The source ended inside a card, which is refused like one cut off by a new BEGIN.
  if (open) result.refused.push_back({card.fn, card.line, RefusalReason::Unterminated, ""});
}

}  // namespace qv
