// The skin archive reader: end-record search, central directory walk, local header check,
// stored and raw-deflate members with their CRC-32.
#include "skin/ZipReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "skin/ZipException.h"

namespace qv {

namespace {

// Unpacks the members of a zip archive that is held in memory as a whole. OpenBytes finds the end
// record, takes the place of the central directory from it and stands on the first entry; from
// there GoToNextEntry walks on, and a member is opened, read in pieces and closed. Offsets inside
// the archive count from its own start, so prefixLength_, the bytes in front of it, is added at
// each access to data_. Faults of the archive leave as a CZipException through Raise, and a
// member's CRC is compared only when it is closed.
constexpr std::size_t kReadBufferSize = 16384;
constexpr std::uint32_t kSearchLimit = 65535;
// Four bytes more than the 1024 by which the search steps back, so a signature across the border
// of two blocks lies whole in one of them.
constexpr std::uint32_t kSearchBlock = 1028;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;

// The date is in the upper half, the time in the lower, with seconds in steps of two. A time half
// of 0x6B2F gives hour 13, minute 25 and 15 * 2 = 30 seconds. The numbers are passed on as stored,
// so a month can be 0 or 15.
ZipTime DosToTime(std::uint32_t dosDateTime) {
  ZipTime t;
  const std::uint32_t date = dosDateTime >> 16, time = dosDateTime & 0xFFFF;
  t.year = 1980 + static_cast<int>(date >> 9);
  t.month = static_cast<int>((date >> 5) & 15);
  t.day = static_cast<int>(date & 31);
  t.hour = static_cast<int>(time >> 11);
  t.minute = static_cast<int>((time >> 5) & 63);
  t.second = static_cast<int>((time & 31) * 2);
  return t;
}

}  // namespace

// The state of one open member. It has its own copies of the entry's sizes, method and CRC, so
// going to another entry does not disturb a member being read.
struct ZipReader::Member {
  // stream.next_in points into this buffer, so a Member stays where it was allocated and only its
  // unique_ptr is handed on.
  unsigned char readBuffer[kReadBufferSize];
  z_stream stream{};
  std::uint64_t dataPosition = 0;  // relative to the archive start
  // inflateEnd may be called only for a stream that inflateInit2 has set up.
  bool streamInitialised = false;
  // Once the stream's end has been seen, the check for surplus output is not made again.
  bool streamEnded = false;
  std::uint64_t localExtraOffset = 0;
  std::uint32_t localExtraLength = 0;
  std::uint32_t runningCrc = 0;
  std::uint32_t expectedCrc = 0;
  std::uint32_t compressedLeft = 0;
  std::uint32_t uncompressedLeft = 0;
  std::uint32_t method = 0;
  std::uint32_t prefixLength = 0;
  std::size_t inputHeld = 0;   // stored members: bytes of readBuffer not yet delivered
  std::size_t inputStart = 0;  // stored members: where they begin
};

ZipReader::ZipReader(FileSystem& files) : files_(files) {}

// Does not go through EndMember, which can throw. inflateEnd comes first because it uses zlib's
// state and releases it through Release; the blocks still listed after that are freed here.
ZipReader::~ZipReader() {
  if (member_ && member_->streamInitialised) inflateEnd(&member_->stream);
  member_.reset();
  for (void* block : inflaterBlocks_) std::free(block);
}

void ZipReader::Raise(int code) const { throw CZipException(code, path_); }

// Header fields are read one byte at a time, little-endian. A field past the end of the file is
// a bad archive, never a read beyond the buffer.
std::uint32_t ZipReader::U16(std::uint64_t at) const {
  if (at + 2 > data_.size()) Raise(kZipCodeBadZipFile);
  const auto* p = reinterpret_cast<const unsigned char*>(data_.data()) + at;
  return p[0] + 256u * p[1];
}

// Two halves, low one first: the bytes 50 4B 01 02 give 0x4B50 + 65536 * 0x0201 = 0x02014B50, the
// central signature.
std::uint32_t ZipReader::U32(std::uint64_t at) const { return U16(at) + 65536u * U16(at + 2); }

// Does nothing while an archive is open. An unreadable file is reported before any state changes,
// so the reader is still closed then.
void ZipReader::Open(const std::string& path) {
  if (open_) return;
  std::string bytes;
  if (!files_.ReadFile(path, bytes)) throw FileLayerException("cannot read " + path);
  OpenBytes(std::move(bytes), path);
}

void ZipReader::OpenBytes(std::string bytes, const std::string& path) {
  if (open_) return;
  path_ = path;
  data_ = std::move(bytes);
  // Set before the record is examined: after a bad archive has been raised the reader counts as
  // open until Close.
  open_ = true;
  // Offsets in the format are 32-bit; a larger file cannot be one of our archives.
  if (data_.size() > std::numeric_limits<std::uint32_t>::max() - 1u) Raise(kZipCodeBadZipFile);

  const std::uint32_t at = FindEndRecord();
  const std::uint32_t thisDisk = U16(at + 4);
  const std::uint32_t centralDisk = U16(at + 6);
  const std::uint32_t entriesHere = U16(at + 8);
  const std::uint32_t totalEntries = U16(at + 10);
  const std::uint32_t cdSize = U32(at + 12);
  const std::uint32_t cdOffset = U32(at + 16);
  commentLength_ = U16(at + 20);
  entryCount_ = static_cast<int>(totalEntries);
  centralDirectorySize_ = cdSize;
  centralDirectoryOffset_ = cdOffset;
  if (totalEntries != entriesHere || thisDisk != 0 || centralDisk != 0) Raise(kZipCodeBadZipFile);
  // Summed in 64 bits, as two 32-bit fields can exceed 32. The test also keeps the subtraction for
  // prefixLength_ from wrapping.
  if (static_cast<std::uint64_t>(at) < static_cast<std::uint64_t>(cdOffset) + cdSize) Raise(kZipCodeBadZipFile);
  endRecordPosition_ = at;
  // The central directory ends where the end record begins, which shows how much stands in front
  // of the archive. With the end record at 1200, an offset of 900 and a size of 100, the prefix is
  // 200 and the directory begins at 1100.
  prefixLength_ = at - cdOffset - cdSize;
  // An archive with an empty directory is refused here, because the end record stands where the
  // first central record is expected.
  GoToFirstEntry();
}

// Searches backwards in blocks. In a file of 5000 bytes the first block begins at 3972 and the
// second at 2948, reaching 4 bytes into the first. A file of 4 bytes or fewer is not searched and
// is raised as bad.
std::uint32_t ZipReader::FindEndRecord() const {
  const auto fileLength = static_cast<std::uint32_t>(data_.size());
  const std::uint32_t limit = std::min(kSearchLimit, fileLength);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data_.data());
  std::uint32_t back = 4;
  while (back < limit) {
    back = std::min(back + 1024, limit);
    const std::uint32_t start = fileLength - back;
    const std::uint32_t length = std::min(kSearchBlock, fileLength - start);
    // From the block's fourth-last byte back to its first: the match nearest the end wins.
    for (std::int64_t i = static_cast<std::int64_t>(length) - 4; i >= 0; --i) {
      const unsigned char* p = bytes + start + i;
      if (p[0] == 0x50 && p[1] == 0x4B && p[2] == 0x05 && p[3] == 0x06) return start + static_cast<std::uint32_t>(i);
    }
  }
  Raise(kZipCodeBadZipFile);
}

void ZipReader::ReadCentralRecord() {
  std::uint64_t at = static_cast<std::uint64_t>(prefixLength_) + centralPosition_;
  if (U32(at) != kCentralSignature) Raise(kZipCodeBadZipFile);
  // Filled apart from entry_, which is replaced only when the whole record has passed.
  ZipEntryInfo e;
  e.versionMadeBy = U16(at + 4);
  e.versionNeeded = U16(at + 6);
  e.flags = U16(at + 8);
  e.compressionMethod = U16(at + 10);
  e.dosDateTime = U32(at + 12);
  e.crc32 = U32(at + 16);
  e.compressedSize = U32(at + 20);
  e.uncompressedSize = U32(at + 24);
  e.nameLength = U16(at + 28);
  e.extraLength = U16(at + 30);
  e.commentLength = U16(at + 32);
  e.diskNumberStart = U16(at + 34);
  e.internalAttributes = U16(at + 36);
  e.externalAttributes = U32(at + 38);
  e.modificationTime = DosToTime(e.dosDateTime);
  localHeaderOffset_ = U32(at + 42);
  // The variable fields must lie inside the file too.
  if (at + 46 + e.nameLength + e.extraLength + e.commentLength > data_.size()) Raise(kZipCodeBadZipFile);
  entry_ = e;
}

void ZipReader::GoToFirstEntry() {
  centralPosition_ = centralDirectoryOffset_;
  entryIndex_ = 0;
  ReadCentralRecord();
  // Set only after the record has been read, as the other methods take it to mean that entry_ is
  // usable.
  entryValid_ = true;
}

// The number of entries comes from the end record; at the last one the reader stays where it is
// and returns false.
bool ZipReader::GoToNextEntry() {
  if (!entryValid_ || entryIndex_ + 1 >= entryCount_) return false;
  // The fixed part of a central record is 46 bytes, so one with a name of 8 and no extra field or
  // comment puts the next 54 further on.
  centralPosition_ += 46 + entry_.nameLength + entry_.extraLength + entry_.commentLength;
  ++entryIndex_;
  ReadCentralRecord();
  return true;
}

void ZipReader::GetCurrentEntryInfo(ZipEntryInfo& info, char* name, std::size_t nameSize, char* extra,
                                    std::size_t extraSize, char* comment, std::size_t commentSize) {
  if (!entryValid_) Raise(kZipCodeBadFuncParam);
  info = entry_;
  const std::uint64_t at = static_cast<std::uint64_t>(prefixLength_) + centralPosition_ + 46;
  // ReadCentralRecord has checked that all three fields lie inside the file, so copying needs no
  // test of its own. A terminator is added only where there is room: a name of 12 gets one in a
  // buffer of 13 but not in one of 12, so the caller must go by nameLength.
  auto copy = [&](std::uint64_t from, std::uint32_t length, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return;
    const std::size_t n = std::min<std::size_t>(length, size);
    std::memcpy(buffer, data_.data() + from, n);
    if (length < size) buffer[length] = '\0';
  };
  copy(at, entry_.nameLength, name, nameSize);
  copy(at + entry_.nameLength, entry_.extraLength, extra, extraSize);
  copy(at + entry_.nameLength + entry_.extraLength, entry_.commentLength, comment, commentSize);
}

// Compares the local header with the central record and returns where the data begins, relative to
// the archive start.
std::uint64_t ZipReader::CheckLocalHeader(std::uint32_t& localExtraLength) {
  const std::uint64_t at = static_cast<std::uint64_t>(prefixLength_) + localHeaderOffset_;
  if (U32(at) != kLocalSignature) Raise(kZipCodeBadZipFile);
  const std::uint32_t flags = U16(at + 6);
  const std::uint32_t method = U16(at + 8);
  if (method != entry_.compressionMethod || (method != 0 && method != 8)) Raise(kZipCodeBadZipFile);
  const std::uint32_t crc = U32(at + 14);
  const std::uint32_t compressed = U32(at + 18);
  const std::uint32_t uncompressed = U32(at + 22);
  // With bit 3 set the sizes and the CRC follow the data and the local fields need not hold them,
  // so the central values alone count.
  if ((flags & 8) == 0 &&
      (crc != entry_.crc32 || compressed != entry_.compressedSize || uncompressed != entry_.uncompressedSize))
    Raise(kZipCodeBadZipFile);
  const std::uint32_t nameLength = U16(at + 26);
  if (nameLength != entry_.nameLength) Raise(kZipCodeBadZipFile);
  localExtraLength = U16(at + 28);
  // Uses the local extra length, which may differ from the central one. A header at 100 with a
  // name of 8 and an extra field of 4 has its data at 100 + 30 + 12 = 142.
  const std::uint64_t dataStart = static_cast<std::uint64_t>(localHeaderOffset_) + 30 + nameLength + localExtraLength;

  // The member's bytes must lie before the central directory, inside the file, and apart from
  // every member opened before.
  const std::uint64_t begin = localHeaderOffset_;
  const std::uint64_t end = dataStart + entry_.compressedSize;
  if (end > centralDirectoryOffset_ || prefixLength_ + end > data_.size()) Raise(kZipCodeBadZipFile);
  // The ranges are half open, so members that merely touch, 100 to 200 and 200 to 300, both pass.
  // A member opened earlier is in the list itself, so opening it again is raised as well.
  for (const auto& [b, e] : memberRanges_)
    if (begin < e && b < end) Raise(kZipCodeBadZipFile);
  memberRanges_.emplace_back(begin, end);
  return dataStart;
}

void ZipReader::OpenCurrentMember() {
  if (!entryValid_) Raise(kZipCodeBadFuncParam);
  // Closing compares the CRC of the previous member, so an error raised here can belong to that
  // one.
  if (member_) CloseCurrentMember();
  std::uint32_t localExtraLength = 0;
  const std::uint64_t dataStart = CheckLocalHeader(localExtraLength);
  // Built apart from member_ and handed over at the very end, so a raise on the way leaves no
  // member open.
  auto m = std::make_unique<Member>();
  if (entry_.compressionMethod != 0 && entry_.compressionMethod != 8) Raise(kZipCodeBadZipFile);
  m->expectedCrc = entry_.crc32;
  m->method = entry_.compressionMethod;
  m->prefixLength = prefixLength_;
  m->compressedLeft = entry_.compressedSize;
  m->uncompressedLeft = entry_.uncompressedSize;
  m->dataPosition = dataStart;
  m->localExtraOffset = dataStart - localExtraLength;
  m->localExtraLength = localExtraLength;
  m->runningCrc = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
  if (m->method == 8) {
    m->stream.zalloc = &ZipReader::Allocate;
    m->stream.zfree = &ZipReader::Release;
    m->stream.opaque = this;
    // Raw deflate data, 32 KB window. The macro passes this zlib's own version and stream size,
    // which is what a 64-bit build needs (a fixed "1.1.3" / 56 suits only the 32-bit layout).
    const int result = inflateInit2(&m->stream, -MAX_WBITS);
    // A result of Z_NEED_DICT is let through with the stream not set up; the first read that has
    // bytes to deliver then raises a stream error.
    if (result == Z_OK)
      m->streamInitialised = true;
    else if (result != Z_NEED_DICT)
      Raise(result);
  }
  member_ = std::move(m);
}

// Returns the number of bytes delivered, which is 0 once the member is used up. Each call
// continues where the last one stopped.
std::size_t ZipReader::ReadCurrentMember(void* buffer, std::size_t length) {
  if (!member_) Raise(kZipCodeBadFuncParam);
  if (length == 0 || buffer == nullptr) return 0;
  Member& m = *member_;
  auto* out = static_cast<unsigned char*>(buffer);
  // Limited to what the central record still promises, however large the caller's buffer is.
  std::size_t room = std::min<std::size_t>(length, m.uncompressedLeft);
  std::size_t total = 0;

  while (room > 0) {
    const bool haveInput = m.method == 0 ? m.inputHeld > 0 : m.stream.avail_in > 0;
    // Refilled only when the buffer is used up, since the copy starts at its beginning again.
    // CheckLocalHeader has shown that the whole range lies in data_.
    if (!haveInput && m.compressedLeft > 0) {
      const std::size_t n = std::min<std::size_t>(kReadBufferSize, m.compressedLeft);
      std::memcpy(m.readBuffer, data_.data() + m.prefixLength + m.dataPosition, n);
      m.dataPosition += n;
      m.compressedLeft -= static_cast<std::uint32_t>(n);
      if (m.method == 0) {
        m.inputHeld = n;
        m.inputStart = 0;
      } else {
        m.stream.next_in = m.readBuffer;
        m.stream.avail_in = static_cast<uInt>(n);
      }
    }
    if (m.method == 0) {
      // A stored member whose data is shorter than its stated size would make no more progress.
      if (m.inputHeld == 0) Raise(kZipCodeBadZipFile);
      // A stored member of 20000 bytes read in one call takes two rounds, 16384 and then 3616.
      const std::size_t n = std::min(room, m.inputHeld);
      std::memcpy(out + total, m.readBuffer + m.inputStart, n);
      m.runningCrc = static_cast<std::uint32_t>(crc32(m.runningCrc, out + total, static_cast<uInt>(n)));
      m.inputStart += n;
      m.inputHeld -= n;
      m.uncompressedLeft -= static_cast<std::uint32_t>(n);
      room -= n;
      total += n;
    } else {
      if (!m.streamInitialised) Raise(Z_STREAM_ERROR);
      m.stream.next_out = out + total;
      m.stream.avail_out = static_cast<uInt>(room);
      const uInt inBefore = m.stream.avail_in;
      const int result = inflate(&m.stream, Z_SYNC_FLUSH);
      // avail_out is what inflate left unused, so the difference is what this round produced.
      const std::size_t produced = room - m.stream.avail_out;
      m.runningCrc = static_cast<std::uint32_t>(crc32(m.runningCrc, out + total, static_cast<uInt>(produced)));
      total += produced;
      room -= produced;
      m.uncompressedLeft -= static_cast<std::uint32_t>(produced);
      if (result == Z_STREAM_END) {
        m.streamEnded = true;
        break;
      }
      // When the compressed data is used up before the stream ends, inflate makes no progress and
      // its Z_BUF_ERROR is raised here.
      if (result != Z_OK && result != Z_NEED_DICT) Raise(result);
      // A round that neither takes input nor gives output would repeat for ever.
      if (produced == 0 && m.stream.avail_in == inBefore) Raise(kZipCodeBadZipFile);
    }
  }

  // Every declared byte is out but the stream goes on: the member inflates to more than its
  // central record says. Refused, so that a record cannot understate what it unpacks to.
  if (m.method == 8 && m.uncompressedLeft == 0 && !m.streamEnded && m.streamInitialised) {
    // Room for one byte beyond the declared size. A stream that is really finished reaches its end
    // mark without using it; a byte written here shows that more would follow.
    unsigned char probe;
    if (m.stream.avail_in == 0 && m.compressedLeft > 0) {
      const std::size_t n = std::min<std::size_t>(kReadBufferSize, m.compressedLeft);
      std::memcpy(m.readBuffer, data_.data() + m.prefixLength + m.dataPosition, n);
      m.dataPosition += n;
      m.compressedLeft -= static_cast<std::uint32_t>(n);
      m.stream.next_in = m.readBuffer;
      m.stream.avail_in = static_cast<uInt>(n);
    }
    m.stream.next_out = &probe;
    m.stream.avail_out = 1;
    const int result = inflate(&m.stream, Z_SYNC_FLUSH);
    if (m.stream.avail_out == 0) Raise(kZipCodeBadZipFile);
    if (result == Z_STREAM_END) m.streamEnded = true;
  }
  return total;
}

void ZipReader::EndMember(bool checkCrc) {
  if (!member_) return;
  // Taken out of member_ before anything can be raised, so the member is gone even after a CRC
  // mismatch and a second close does nothing.
  std::unique_ptr<Member> m = std::move(member_);
  if (m->streamInitialised) inflateEnd(&m->stream);
  // A member closed before all its bytes were read is not compared, as its running CRC covers only
  // the part delivered.
  if (checkCrc && m->uncompressedLeft == 0 && m->runningCrc != m->expectedCrc) Raise(kZipCodeBadCrc);
}

void ZipReader::CloseCurrentMember() { EndMember(true); }

void ZipReader::Close() {
  if (!open_) return;
  // Cleared first, so the reader counts as closed even when EndMember raises a CRC mismatch.
  open_ = false;
  EndMember(true);
  data_.clear();
}

void* ZipReader::Allocate(void* opaque, unsigned items, unsigned size) {
  auto* self = static_cast<ZipReader*>(opaque);
  const std::size_t bytes = static_cast<std::size_t>(items) * size;
  // malloc(0) may return null, which zlib would take for lack of memory, so at least one byte is
  // asked for.
  void* block = std::malloc(bytes ? bytes : 1);
  // Listed so that the destructor can free whatever zlib has not given back.
  if (block) self->inflaterBlocks_.push_back(block);
  return block;
}

void ZipReader::Release(void* opaque, void* block) {
  auto* self = static_cast<ZipReader*>(opaque);
  auto it = std::find(self->inflaterBlocks_.begin(), self->inflaterBlocks_.end(), block);
  // Only a listed block is freed, and it leaves the list first, so the destructor does not free it
  // again.
  if (it != self->inflaterBlocks_.end()) {
    self->inflaterBlocks_.erase(it);
    std::free(block);
  }
}

}  // namespace qv
