/*
 * Reads a table on a reader thread while a ticker thread queues a progress call every 100 ms; both
 * hand work to the window's loop through the host's QueueCall. The threads and the queued calls
 * share one TShared block held by shared_ptr, so a call still queued after the load object ends
 * finds its data alive and sees Alive false. The reader sets Finished under the lock and wakes the
 * ticker, which then stops, and then queues one result call. The destructor cancels the read,
 * marks the load dead and joins both threads.
 */
#include "app/TableLoad.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <new>
#include <utility>

#include "platform/vcl/WindowHost.h"

namespace rz {

namespace {

// How often the window hears of the progress.
constexpr auto ProgressInterval = std::chrono::milliseconds(100);

std::string GroupThousands(std::uint64_t Value) {
  const std::string digits = std::to_string(Value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that starts a group of three counted from the right: 45120
    // has 5 digits, so one comma lands before index 2, giving 45,120.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string DescribeProgress(const TLoadProgress& Progress) {
  const std::uint64_t total = Progress.TotalBytes.load();
  const std::uint64_t read = Progress.BytesRead.load();
  char text[96];
  if (total > 0) {
    const double mb = 1e6;
    std::snprintf(text, sizeof text, "%.1f of %.1f MB (%d %%)", double(read) / mb, double(total) / mb,
                  int(double(std::min(read, total)) * 100 / double(total)));
    return text;
  }
  return GroupThousands(Progress.Rows.load()) + " rows";
}

struct TBackgroundTableLoad::TShared {
  TWindowHost* Host = nullptr;
  TEvents Events;
  TLoadProgress Progress;
  std::mutex Lock;
  std::condition_variable Wake;
  bool Finished = false;  // under Lock
  // Touched on the loop's thread only: queued events of an ended load are dropped.
  bool Alive = true;
};

TBackgroundTableLoad::TBackgroundTableLoad(TWindowHost& Host, std::string Path, TTableOptions Options,
                                           TEvents Events)
    : FShared(std::make_shared<TShared>()) {
  FShared->Host = &Host;
  FShared->Events = std::move(Events);
  std::shared_ptr<TShared> shared = FShared;

  FReader = std::thread([shared, path = std::move(Path), options = std::move(Options)] {
    std::function<void()> report;
    try {
      // The table sits in a shared_ptr so the result lambda stays copyable, as std::function
      // needs; Loaded then moves the table out.
      auto table = std::make_shared<TTable>(ReadTableFile(path, options, &shared->Progress));
      report = [shared, table] {
        if (shared->Alive && shared->Events.Loaded) shared->Events.Loaded(std::move(*table));
      };
    } catch (const ETableCancelled&) {
    } catch (const ETableError& e) {
      report = [shared, message = std::string(e.what())] {
        if (shared->Alive && shared->Events.Failed) shared->Events.Failed(message, 2);
      };
    } catch (const std::bad_alloc&) {
      report = [shared, message = path + ": not enough memory to chart it"] {
        if (shared->Alive && shared->Events.Failed) shared->Events.Failed(message, 1);
      };
    } catch (const std::exception& e) {
      report = [shared, message = path + ": " + e.what()] {
        if (shared->Alive && shared->Events.Failed) shared->Events.Failed(message, 1);
      };
    }
    {
      std::lock_guard<std::mutex> hold(shared->Lock);
      shared->Finished = true;
    }
    shared->Wake.notify_all();
    if (report) shared->Host->QueueCall(std::move(report));
  });

  FTicker = std::thread([shared] {
    std::unique_lock<std::mutex> hold(shared->Lock);
    while (!shared->Wake.wait_for(hold, ProgressInterval, [&] { return shared->Finished; })) {
      shared->Host->QueueCall([shared] {
        if (shared->Alive && shared->Events.Progress) shared->Events.Progress(shared->Progress);
      });
    }
  });
}

// Must run on the loop thread, the only one that touches Alive. The joins wait for the reader to
// end and for the ticker to see Finished.
TBackgroundTableLoad::~TBackgroundTableLoad() {
  FShared->Progress.Cancel = true;
  FShared->Alive = false;
  if (FReader.joinable()) FReader.join();
  if (FTicker.joinable()) FTicker.join();
}

}  // namespace rz
