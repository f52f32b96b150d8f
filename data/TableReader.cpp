// Reading a table: where the text comes from (a file, memory, a stream), how a large text
// is split between threads and the parts joined again.
//
// A file is read with pread(2) into a small window per thread rather than mapped: the
// file's pages never count in the program's memory, and the threads do not contend for
// the address space, as page faults and handing mapped pages back would make them do.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/Table.h"
#include "data/TableAssembly.h"
#include "data/TableLayout.h"
#include "data/TableParser.h"

namespace rz {

namespace {

using namespace table;
using TStop = TTableParser::TStop;

// The layout is judged from the first 256 KiB, or more when they do not hold two rows; a
// table that has shown no row in its first 64 MiB is not read further.
constexpr std::size_t kFirstSample = std::size_t(256) << 10;
constexpr std::size_t kMaxSample = std::size_t(64) << 20;
// Each thread reads at least this much; a smaller text is read by one.
constexpr std::uint64_t kMinPart = std::uint64_t(1) << 20;
constexpr unsigned kMaxThreads = 8;
// Text is read in blocks of this size.
constexpr std::size_t kBlock = std::size_t(1) << 20;
constexpr std::uint64_t kNoLimit = ~std::uint64_t(0);

[[noreturn]] void Fail(const std::string& Message) { throw ETableError(Message); }

std::string SystemError() { return std::strerror(errno); }

std::uint64_t AvailableMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key, unit;
  std::uint64_t kb;
  while (meminfo >> key >> kb >> unit)
    if (key == "MemAvailable:") return kb * 1024;
  return 0;
}

// What the chart will hold per row: X once in the table, and each numeric column in the
// table (8 bytes) and in its chart series, which holds X beside it (16).
TParseSetup MakeSetup(const TTableLayout& Layout, const TTableOptions& Options, TLoadProgress* Progress) {
  TParseSetup setup;
  setup.Layout = Layout;
  setup.Progress = Progress;
  setup.BytesPerRow = 8.0 + 24.0 * std::max(1, Layout.NumericColumns);
  setup.MemoryLimit = Options.MemoryLimit ? Options.MemoryLimit : AvailableMemory();
  return setup;
}

// A file is refused before it is read when its rows, reckoned from its size and the length
// of its first rows, would not fit in the memory.
void CheckSize(std::uint64_t Bytes, const TParseSetup& Setup, const std::string& Source) {
  const TTableLayout& layout = Setup.Layout;
  if (!Setup.MemoryLimit || layout.BytesPerRow <= 0) return;
  const double rows = double(Bytes - std::min<std::uint64_t>(Bytes, layout.DataStart)) / layout.BytesPerRow;
  const double need = rows * Setup.BytesPerRow;
  if (need > double(Setup.MemoryLimit))
    Fail(Source + ": " + TooLargeReason(need, Setup.MemoryLimit) + " (about " + std::to_string(std::uint64_t(rows)) +
         " rows of " + std::to_string(std::max(1, layout.NumericColumns)) + " numeric columns)");
}

// The text from some offset on, read front to back in blocks into a buffer that holds the
// rows not yet parsed. A row that the end of the buffer cuts is parsed again once the rest
// has come.
class TWindow {
 public:
  // Read: the next bytes of the text into the buffer given, 0 at its end.
  using TRead = std::function<std::size_t(char*, std::size_t)>;
  TWindow(TRead Read, std::uint64_t Offset, TLoadProgress* Progress)
      : FRead(std::move(Read)), FOffset(Offset), FProgress(Progress) {}

  std::string_view Text() const { return {FBuffer.get(), FSize}; }
  bool AtEnd() const { return FAtEnd; }

  void ReadMore() {
    if (FCapacity - FSize < kBlock) {
      const std::size_t capacity = std::max(FCapacity * 2, FSize + kBlock);
      std::unique_ptr<char[]> buffer(new char[capacity]);
      if (FSize) std::memcpy(buffer.get(), FBuffer.get(), FSize);
      FBuffer = std::move(buffer);
      FCapacity = capacity;
    }
    const std::size_t n = FRead(FBuffer.get() + FSize, kBlock);
    FAtEnd = n == 0;
    FSize += n;
    if (FProgress) {
      FProgress->BytesRead.fetch_add(n, std::memory_order_relaxed);
      if (FProgress->Cancel.load(std::memory_order_relaxed)) throw ETableCancelled();
    }
  }

  // Feeds the text from Text()[Start] on to Parser until it stops at the first row that
  // starts at or after Limit (an offset in the whole text), at an error or at the end;
  // returns the offset where it stopped.
  std::uint64_t Parse(TTableParser& Parser, std::size_t Start, std::uint64_t Limit) {
    for (;;) {
      if (Start == FSize && !FAtEnd) {
        FOffset += FSize;
        FSize = Start = 0;
        ReadMore();
      }
      const char* const begin = FBuffer.get();
      const char* const limit = Limit <= FOffset ? begin : begin + std::min<std::uint64_t>(Limit - FOffset, FSize);
      const TStop stop = Parser.Run(begin + Start, begin + FSize, limit, FAtEnd);
      const std::size_t at = std::size_t(Parser.StopAt - begin);
      if (stop == TStop::End) {
        Start = FSize;
        if (FAtEnd) return FOffset + at;
        continue;
      }
      if (stop != TStop::Incomplete) return FOffset + at;
      // Keep the row cut short and read until a newline comes after it.
      std::memmove(FBuffer.get(), begin + at, FSize - at);
      FOffset += at;
      FSize -= at;
      Start = 0;
      const std::size_t seen = FSize;
      do {
        if (FSize > kMaxLineBytes) {
          Parser.Error = TParseError{Parser.Lines, 1, "a line longer than 16 MiB"};
          Parser.Stopped = TStop::Error;
          return FOffset;
        }
        ReadMore();
      } while (!FAtEnd && !std::memchr(FBuffer.get() + seen, '\n', FSize - seen));
    }
  }

 private:
  TRead FRead;
  std::uint64_t FOffset;  // of the buffer's first byte in the whole text
  TLoadProgress* FProgress;
  std::unique_ptr<char[]> FBuffer;
  std::size_t FSize = 0, FCapacity = 0;
  bool FAtEnd = false;
};

TWindow::TRead ReadFrom(int Fd, const std::string& Source) {
  return [Fd, &Source](char* Buffer, std::size_t Size) {
    ssize_t n;
    do n = ::read(Fd, Buffer, Size);
    while (n < 0 && errno == EINTR);
    if (n < 0) Fail(Source + ": cannot be read (" + SystemError() + ")");
    return std::size_t(n);
  };
}

TWindow::TRead ReadAt(int Fd, std::uint64_t Offset, const std::string& Source) {
  return [Fd, Offset, &Source](char* Buffer, std::size_t Size) mutable {
    std::size_t done = 0;
    while (done < Size) {
      const ssize_t n = ::pread(Fd, Buffer + done, Size - done, off_t(Offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) Fail(Source + ": cannot be read (" + SystemError() + ")");
      if (n == 0) break;
      done += std::size_t(n);
    }
    Offset += done;
    return done;
  };
}

TTableLayout FindLayoutIn(TWindow& Window, const TTableOptions& Options, const std::string& Source) {
  while (Window.Text().size() < kFirstSample && !Window.AtEnd()) Window.ReadMore();
  if (Window.Text().empty()) Fail(Source + ": the file is empty");
  TTableLayout layout;
  while (FindLayout(Window.Text(), Window.AtEnd(), Options, Source, layout) != TLayoutFound::Yes) {
    if (Window.Text().size() >= kMaxSample) Fail(Source + ": no rows in the first 64 MiB, only blank lines and comments");
    Window.ReadMore();
  }
  return layout;
}

// The stretches the threads read: part i starts at Starts[i], a line start at or after its
// share of the text that lies outside quotes. A table whose first rows hold no quote is
// taken to have none; otherwise the quotes before the share's start are counted, an odd
// count meaning it falls inside a quoted cell. Either way the parts are checked when they
// are joined.
std::vector<std::uint64_t> SplitPoints(const std::function<std::size_t(char*, std::size_t, std::uint64_t)>& ReadAt,
                                       std::uint64_t From, std::uint64_t Size, unsigned Parts, bool Quotes) {
  std::vector<std::uint64_t> starts{From};
  if (Parts < 2) return starts;
  std::unique_ptr<char[]> buffer(new char[kBlock]);
  std::uint64_t counted = From;
  bool inside = false;
  for (unsigned i = 1; i < Parts; ++i) {
    std::uint64_t at = std::max(starts.back(), From + (Size - From) / Parts * i);
    while (Quotes && counted < at) {
      const std::size_t n = ReadAt(buffer.get(), std::size_t(std::min<std::uint64_t>(kBlock, at - counted)), counted);
      if (!n) break;
      if (std::count(buffer.get(), buffer.get() + n, '"') % 2) inside = !inside;
      counted += n;
    }
    for (bool found = false; !found && at < Size;) {
      const std::size_t n = ReadAt(buffer.get(), kBlock, at);
      if (!n) break;
      std::size_t k = 0;
      for (; k < n; ++k) {
        if (buffer[k] == '"' && Quotes) inside = !inside;
        if (buffer[k] == '\n' && !inside) {
          found = true;
          ++k;
          break;
        }
      }
      at += k;
      counted = at;
    }
    starts.push_back(std::min(at, Size));
  }
  return starts;
}

struct TPart {
  bool First = false;  // the first stretch, read from where the layout ends
  std::uint64_t Begin = 0, Limit = 0, StopAt = 0;
  std::unique_ptr<TTableParser> Parser;
  std::exception_ptr Failure;
};

// Reads the text of Size bytes from Starts.front() on in parts, one thread each, and joins
// them. Run(part): parses part.Begin up to the first row at or after part.Limit with
// part.Parser and sets part.StopAt.
TTable ReadInParts(const TParseSetup& Setup, const std::vector<std::uint64_t>& Starts, std::uint64_t Size,
                   const std::function<void(TPart&)>& Run, const std::string& Source) {
  const unsigned count = unsigned(Starts.size());
  std::vector<TPart> parts(count);
  for (unsigned i = 0; i < count; ++i) {
    parts[i].First = i == 0;
    parts[i].Begin = Starts[i];
    parts[i].Limit = i + 1 < count ? Starts[i + 1] : kNoLimit;
  }
  auto run = [&](TPart& part, std::optional<std::int32_t> Offset) {
    try {
      part.Parser = std::make_unique<TTableParser>(Setup, Offset);
      Run(part);
    } catch (...) {
      part.Failure = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> workers;
    for (unsigned i = 1; i < count; ++i)
      if (parts[i].Begin < Size) workers.emplace_back(run, std::ref(parts[i]), Setup.Layout.FirstOffset);
    run(parts[0], Setup.Layout.FirstOffset);
  }

  // Join the parts in order. A part is taken as read when the part before it stopped right
  // where it starts (so it did start at a row) and it shows date-times in the same offset;
  // otherwise its stretch is read again from where the one before stopped.
  std::vector<TTableParser*> chain;
  std::optional<std::int32_t> offset = Setup.Layout.FirstOffset;
  for (unsigned i = 0;; ++i) {
    TPart& part = parts[i];
    if (part.Failure) std::rethrow_exception(part.Failure);
    if (!offset) offset = part.Parser->FirstOffset;
    chain.push_back(part.Parser.get());
    if (part.Parser->Stopped != TStop::Limit || i + 1 == count) break;
    TPart& next = parts[i + 1];
    const bool fits = !next.Failure && next.Parser && part.StopAt == next.Begin &&
                      (!next.Parser->OffsetAdopted || !offset || *offset == *next.Parser->FirstOffset);
    if (!fits) {
      next.Failure = nullptr;
      next.Begin = part.StopAt;
      run(next, offset);
    }
  }
  return AssembleTable(chain, Setup.Layout, Source, Setup.Progress);
}

unsigned ThreadsFor(const TTableOptions& Options, std::uint64_t Bytes) {
  const unsigned threads = Options.Threads ? Options.Threads : std::max(1u, std::thread::hardware_concurrency());
  return unsigned(std::min<std::uint64_t>({threads, kMaxThreads, std::max<std::uint64_t>(1, Bytes / kMinPart)}));
}

// A regular file: its layout from the first rows, then its rows in parts read with pread.
TTable ReadRegularFile(int Fd, std::uint64_t Size, const std::string& Source, const TTableOptions& Options,
                       TLoadProgress* Progress) {
  if (Progress) Progress->TotalBytes = Size;
  auto first = std::make_unique<TWindow>(ReadAt(Fd, 0, Source), 0, Progress);
  TParseSetup setup = MakeSetup(FindLayoutIn(*first, Options, Source), Options, Progress);
  CheckSize(Size, setup, Source);
  const TTableLayout& layout = setup.Layout;
  const unsigned threads = ThreadsFor(Options, Size - std::min<std::uint64_t>(Size, layout.DataStart));
  setup.BytesPerRow *= threads;  // each part checks the memory as if the others were as far

  auto readAt = [&](char* Buffer, std::size_t Count, std::uint64_t Offset) {
    return ReadAt(Fd, Offset, Source)(Buffer, Count);
  };
  const std::vector<std::uint64_t> starts =
      SplitPoints(readAt, layout.DataStart, Size, threads, layout.SampleHasQuotes);
  TTable table = ReadInParts(
      setup, starts, Size,
      [&](TPart& part) {
        // The first part goes on in the window the layout was found in.
        std::unique_ptr<TWindow> window;
        std::size_t start = 0;
        if (part.First) {
          window = std::move(first);
          start = layout.DataStart;
        } else {
          window = std::make_unique<TWindow>(ReadAt(Fd, part.Begin, Source), part.Begin, Progress);
        }
        part.StopAt = window->Parse(*part.Parser, start, part.Limit);
      },
      Source);
  if (Progress) Progress->BytesRead = Size;
  return table;
}

// A stream (standard input, a pipe): read front to back by one thread.
TTable ReadStream(int Fd, const std::string& Source, const TTableOptions& Options, TLoadProgress* Progress) {
  if (Progress) Progress->TotalBytes = 0;
  TWindow window(ReadFrom(Fd, Source), 0, Progress);
  TParseSetup setup = MakeSetup(FindLayoutIn(window, Options, Source), Options, Progress);
  TTableParser parser(setup, setup.Layout.FirstOffset);
  window.Parse(parser, setup.Layout.DataStart, kNoLimit);
  return AssembleTable({&parser}, setup.Layout, Source, Progress);
}

TTable ReadOpenFile(int Fd, const std::string& Source, const TTableOptions& Options, TLoadProgress* Progress) {
  struct stat st;
  if (::fstat(Fd, &st) != 0) Fail(Source + ": cannot be read (" + SystemError() + ")");
  if (S_ISDIR(st.st_mode)) Fail(Source + ": a directory, not a table");
  // A regular file that tells its size (not one of /proc's) and is read from its start.
  if (S_ISREG(st.st_mode) && st.st_size > 0 && ::lseek(Fd, 0, SEEK_CUR) == 0)
    return ReadRegularFile(Fd, std::uint64_t(st.st_size), Source, Options, Progress);
  return ReadStream(Fd, Source, Options, Progress);
}

class TFile {
 public:
  explicit TFile(int Fd) : Fd(Fd) {}
  ~TFile() {
    if (Fd >= 0) ::close(Fd);
  }
  TFile(const TFile&) = delete;
  const int Fd;
};

}  // namespace

TTable ReadTableFile(const std::string& Path, const TTableOptions& Options, TLoadProgress* Progress) {
  if (Path == "-") return ReadOpenFile(0, "standard input", Options, Progress);
  struct stat st;
  if (::stat(Path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) Fail(Path + ": no such file");
    Fail(Path + ": cannot be read (" + SystemError() + ")");
  }
  if (S_ISDIR(st.st_mode)) Fail(Path + ": a directory, not a table");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) Fail(Path + ": a device, not a table");
  if (S_ISSOCK(st.st_mode)) Fail(Path + ": a socket, not a table");
  const TFile file(::open(Path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.Fd < 0) Fail(Path + ": cannot be read (" + SystemError() + ")");
  return ReadOpenFile(file.Fd, Path, Options, Progress);
}

void CheckTableHead(std::string_view Head, std::uint64_t FileSize, const std::string& SourceName,
                    const TTableOptions& Options) {
  (void)ReadTableText(Head, SourceName, Options);
  TTableLayout layout;
  if (FindLayout(Head, true, Options, SourceName, layout) != TLayoutFound::Yes) return;
  CheckSize(FileSize, MakeSetup(layout, Options, nullptr), SourceName);
}

TTable ReadTableText(std::string_view Text, const std::string& SourceName, const TTableOptions& Options) {
  if (Text.empty()) Fail(SourceName + ": the file is empty");
  TTableLayout layout;
  for (std::size_t n = kFirstSample;; n *= 4) {
    const std::size_t size = std::min(n, Text.size());
    if (FindLayout(Text.substr(0, size), size == Text.size(), Options, SourceName, layout) == TLayoutFound::Yes) break;
    if (size >= kMaxSample) Fail(SourceName + ": no rows in the first 64 MiB, only blank lines and comments");
  }
  TParseSetup setup = MakeSetup(layout, Options, nullptr);
  CheckSize(Text.size(), setup, SourceName);
  const unsigned threads = ThreadsFor(Options, Text.size() - layout.DataStart);
  setup.BytesPerRow *= threads;
  const char* const base = Text.data();
  auto readAt = [&](char* Buffer, std::size_t Count, std::uint64_t Offset) {
    const std::size_t n = std::size_t(std::min<std::uint64_t>(Count, Text.size() - std::min<std::uint64_t>(Offset, Text.size())));
    std::memcpy(Buffer, base + Offset, n);
    return n;
  };
  const auto starts = SplitPoints(readAt, layout.DataStart, Text.size(), threads, layout.SampleHasQuotes);
  return ReadInParts(
      setup, starts, Text.size(),
      [&](TPart& part) {
        const char* const end = base + Text.size();
        part.Parser->Run(base + part.Begin, end, base + std::min<std::uint64_t>(part.Limit, Text.size()), true);
        part.StopAt = std::uint64_t(part.Parser->StopAt - base);
      },
      SourceName);
}

}  // namespace rz
