#include "platform/vcl/WindowHost.h"

#include <utility>

namespace rz {

void TWindowHost::QueueCall(std::function<void()> Call) {
  {
    std::lock_guard<std::mutex> hold(FCallsLock);
    FCalls.push_back(std::move(Call));
  }
  WakeUp();
}

void TWindowHost::RunQueuedCalls() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard<std::mutex> hold(FCallsLock);
    calls.swap(FCalls);
  }
  // A call may queue another; that one waits for the next turn of the loop.
  for (auto& call : calls) call();
}

}  // namespace rz
