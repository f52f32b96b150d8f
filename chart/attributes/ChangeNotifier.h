// Change notification shared by the attribute objects (pens, brushes, fonts, shadows,
// gradients). Each object reports to its owner once per real change: equal writes are
// dropped, and writes that touch several fields report once.
#pragma once

#include <functional>
#include <utility>

#include "platform/vcl/Persistent.h"

namespace rz {

using TNotifyEvent = std::function<void()>;

// Attribute objects are persistent: the form reader sets their stored settings through
// ReadProperty ("Width", or "Shadow.Size" on a font).
class TChangeNotifier : public TPersistent {
 public:
  explicit TChangeNotifier(TNotifyEvent onChange = {}) : FOnChange(std::move(onChange)) {}

  // The owner's notification; the canvas swaps it out while it copies attributes in.
  const TNotifyEvent& OnChange() const { return FOnChange; }
  void SetOnChange(TNotifyEvent e) { FOnChange = std::move(e); }

  // While suspended, changes are not reported (the canvas applies the result once).
  void SuspendNotify() { ++FSuspended; }
  void ResumeNotify() {
    if (FSuspended > 0) --FSuspended;
  }
  bool NotifySuspended() const { return FSuspended > 0; }

  // Between BeginUpdate and EndUpdate changes are gathered and reported once at the end
  // (Assign copies many fields but is one change).
  void BeginUpdate() { ++FUpdating; }
  void EndUpdate() {
    if (FUpdating > 0 && --FUpdating == 0 && FPending) {
      FPending = false;
      Changed();
    }
  }

 protected:
  void Changed() {
    if (FSuspended > 0) return;
    if (FUpdating > 0) {
      FPending = true;
      return;
    }
    if (FOnChange) FOnChange();
  }
  // Stores v and reports the change; returns false (and reports nothing) when equal.
  template <class T, class U>
  bool SetField(T& field, const U& v) {
    if (field == v) return false;
    field = v;
    Changed();
    return true;
  }
  // A notification for lazily created parts: it forwards to whatever this object's
  // owner notification is at the time of the change.
  TNotifyEvent Forwarder() {
    return [this] { Changed(); };
  }

 private:
  TNotifyEvent FOnChange;
  int FSuspended = 0;
  int FUpdating = 0;
  bool FPending = false;
};

// Gathers an object's changes in a scope into one notification.
class TNotifyBatch {
 public:
  explicit TNotifyBatch(TChangeNotifier& n) : FN(n) { FN.BeginUpdate(); }
  ~TNotifyBatch() { FN.EndUpdate(); }
  TNotifyBatch(const TNotifyBatch&) = delete;
  TNotifyBatch& operator=(const TNotifyBatch&) = delete;

 private:
  TChangeNotifier& FN;
};

// Suspends an object's notification for a scope.
class TNotifySuspend {
 public:
  explicit TNotifySuspend(TChangeNotifier& n) : FN(n) { FN.SuspendNotify(); }
  ~TNotifySuspend() { FN.ResumeNotify(); }
  TNotifySuspend(const TNotifySuspend&) = delete;
  TNotifySuspend& operator=(const TNotifySuspend&) = delete;

 private:
  TChangeNotifier& FN;
};

}  // namespace rz
