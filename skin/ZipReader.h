// A small read-only ZIP reader for skin archives: stored and deflated members, one disk, an
// archive comment, a prefix ahead of the archive, the data-descriptor flag. Errors are thrown
// as CZipException (format) or FileLayerException (the archive cannot be read).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"

namespace qv {

// A DOS date and time as a calendar time (local time; DOS times carry no zone).
struct ZipTime {
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The central record of one entry, each value widened to 32 bits.
struct ZipEntryInfo {
  std::uint32_t versionMadeBy = 0;
  std::uint32_t versionNeeded = 0;
  std::uint32_t flags = 0;
  std::uint32_t compressionMethod = 0;
  std::uint32_t dosDateTime = 0;  // time in the low 16 bits, date in the high 16
  std::uint32_t crc32 = 0;
  std::uint32_t compressedSize = 0;
  std::uint32_t uncompressedSize = 0;
  std::uint32_t nameLength = 0;
  std::uint32_t extraLength = 0;
  std::uint32_t commentLength = 0;
  std::uint32_t diskNumberStart = 0;
  std::uint32_t internalAttributes = 0;
  std::uint32_t externalAttributes = 0;
  ZipTime modificationTime;
};

class ZipReader {
 public:
  explicit ZipReader(FileSystem& files);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Reads the archive through the file port; the first entry is then current. Does nothing
  // when an archive is already open.
  void Open(const std::string& path);
  // The same over bytes already in memory (tests, fuzzing, qvtool).
  void OpenBytes(std::string bytes, const std::string& path);

  void GoToFirstEntry();
  bool GoToNextEntry();

  // Buffers may be null. A name shorter than its buffer is followed by a zero byte; a longer
  // one fills the buffer without it. Extra field and comment are copied the same way.
  void GetCurrentEntryInfo(ZipEntryInfo& info, char* name = nullptr, std::size_t nameSize = 0, char* extra = nullptr,
                           std::size_t extraSize = 0, char* comment = nullptr, std::size_t commentSize = 0);

  void OpenCurrentMember();
  // Delivers up to length bytes of the open member; 0 at its end.
  std::size_t ReadCurrentMember(void* buffer, std::size_t length);
  // Checks the CRC-32 of a fully delivered member; a member closed early is not checked.
  void CloseCurrentMember();
  void Close();

  int EntryCount() const { return entryCount_; }
  int EntryIndex() const { return entryIndex_; }
  std::uint32_t PrefixLength() const { return prefixLength_; }
  std::uint32_t CommentLength() const { return commentLength_; }
  const std::string& Path() const { return path_; }

  // Blocks handed to the inflater and not yet given back (for the tests).
  std::size_t InflaterBlockCount() const { return inflaterBlocks_.size(); }

 private:
  struct Member;

  [[noreturn]] void Raise(int code) const;
  std::uint32_t U16(std::uint64_t at) const;
  std::uint32_t U32(std::uint64_t at) const;
  std::uint32_t FindEndRecord() const;
  void ReadCentralRecord();
  std::uint64_t CheckLocalHeader(std::uint32_t& localExtraLength);
  void EndMember(bool checkCrc);

  static void* Allocate(void* opaque, unsigned items, unsigned size);
  static void Release(void* opaque, void* block);

  FileSystem& files_;
  std::string path_;
  std::string data_;
  bool open_ = false;

  int entryCount_ = 0;
  std::uint32_t commentLength_ = 0;
  std::uint32_t prefixLength_ = 0;
  int entryIndex_ = 0;
  std::uint32_t centralPosition_ = 0;
  bool entryValid_ = false;
  std::uint32_t endRecordPosition_ = 0;
  std::uint32_t centralDirectorySize_ = 0;
  std::uint32_t centralDirectoryOffset_ = 0;
  ZipEntryInfo entry_;
  std::uint32_t localHeaderOffset_ = 0;
  std::unique_ptr<Member> member_;
  std::vector<void*> inflaterBlocks_;
  // Byte ranges (from the archive start) of the members opened so far: a member may not share
  // bytes with another or with the central directory, which is how overlapping zip bombs work.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> memberRanges_;
};

}  // namespace qv
