// Loading a table without freezing the window: the file is read on a thread of its own,
// and its progress (a few times a second) and its end reach the window's thread through
// the host's queued calls. Ending the load object (the window closed) stops the read.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "data/Table.h"

namespace rz {

class TWindowHost;

// "12.3 of 170.2 MB (7 %)", or "45,120 rows" when the size is not known.
std::string DescribeProgress(const TLoadProgress& Progress);

class TBackgroundTableLoad {
 public:
  struct TEvents {
    std::function<void(const TLoadProgress&)> Progress;
    std::function<void(TTable)> Loaded;
    // The message and the exit status it deserves (2: the file cannot be charted).
    std::function<void(const std::string&, int)> Failed;
  };

  // Starts reading at once. The events run on the host's loop thread, never after this
  // object has ended.
  TBackgroundTableLoad(TWindowHost& Host, std::string Path, TTableOptions Options, TEvents Events);
  ~TBackgroundTableLoad();
  TBackgroundTableLoad(const TBackgroundTableLoad&) = delete;
  TBackgroundTableLoad& operator=(const TBackgroundTableLoad&) = delete;

 private:
  struct TShared;
  std::shared_ptr<TShared> FShared;
  std::thread FReader;
  std::thread FTicker;
};

}  // namespace rz
