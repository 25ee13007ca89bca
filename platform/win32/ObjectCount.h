// The GDI and USER objects that the program's own adapters hold, counted in a build made with
// QV_COUNT_OBJECTS (the soak test's), where the system cannot say (Wine answers 0 to
// GetGuiResources). In every other build the calls cost nothing and the counts stay 0.
#pragma once

#include <windows.h>

#include <atomic>

namespace qv {

// The query code that, in a counting build, the main window answers with the counts packed
// into the message's result (see PackObjectCounts); every other build answers 0.
inline constexpr int kObjectCountQuery = 100;
inline constexpr long kObjectCountsPresent = 1L << 30;
inline long PackObjectCounts(int gdi, int user) {
  return kObjectCountsPresent | (static_cast<long>(user & 0x7FFF) << 15) | (gdi & 0x7FFF);
}
// Two more codes of the counting build: the open kernel handles, and the committed private
// memory in KiB, each answered with kObjectCountsPresent added.
inline constexpr int kHandleCountQuery = 101;
inline constexpr int kPrivateKibQuery = 102;

// The process's open handles. Where the system's count is 0 (Wine), every handle value is
// tried instead: values are multiples of 4, and a program like this one holds a few hundred.
inline int OpenHandleCount() {
  DWORD count = 0;
  using HandleCount = BOOL(WINAPI*)(HANDLE, PDWORD);
  auto handleCount = reinterpret_cast<HandleCount>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetProcessHandleCount")));
  if (handleCount && handleCount(GetCurrentProcess(), &count) && count > 0) return static_cast<int>(count);
  DWORD flags = 0;
  for (ULONG_PTR value = 4; value < 65536; value += 4)
    if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
  return static_cast<int>(count);
}

// The committed private memory (what the system calls private bytes), in KiB.
inline long PrivateKib() {
  unsigned long long bytes = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
    const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
    if (next <= at) break;
    at = next;
  }
  return static_cast<long>(bytes / 1024);
}

#ifdef QV_COUNT_OBJECTS
// One tally for the whole process: objects are made and deleted by many adapters and windows.
struct LiveObjects {
  std::atomic<int> gdi{0};
  std::atomic<int> user{0};
};
inline LiveObjects& Live() {
  static LiveObjects live;
  return live;
}
template <class Handle>
Handle GdiMade(Handle h) {
  if (h) ++Live().gdi;
  return h;
}
inline void GdiGone(int deleted) {
  if (deleted) --Live().gdi;
}
template <class Handle>
Handle UserMade(Handle h) {
  if (h) ++Live().user;
  return h;
}
inline void UserGone(int destroyed) {
  if (destroyed) --Live().user;
}
inline int LiveGdiObjects() { return Live().gdi; }
inline int LiveUserObjects() { return Live().user; }
#else
template <class Handle>
Handle GdiMade(Handle h) {
  return h;
}
inline void GdiGone(int) {}
template <class Handle>
Handle UserMade(Handle h) {
  return h;
}
inline void UserGone(int) {}
inline int LiveGdiObjects() { return 0; }
inline int LiveUserObjects() { return 0; }
#endif

}  // namespace qv
