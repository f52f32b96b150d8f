// Components: named objects in an ownership tree. An owner keeps the components it owns
// in a list whose order is observable (stored forms list them in it, and the chart swaps
// two series' places in it) and frees them when it is freed; deleting a component takes it
// out of its owner's list first, so a component is never freed twice.
#pragma once

#include <string>
#include <vector>

#include "platform/vcl/Persistent.h"
#include "platform/vcl/Set.h"

namespace rz {

class TFormReader;

enum TComponentStateItem {
  csLoading,     // created by the form reader; cleared by Loaded when the whole form is read
  csReading,     // its own stored settings are being applied (inside ReadState)
  csWriting,
  csDestroying,  // its owner (or it) is being freed; components stop repainting
  csDesigning,   // never set: there is no designer in this system
};
using TComponentState = TSet<TComponentStateItem>;

enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  std::string_view ClassName() const override { return "TComponent"; }

  const std::string& Name() const { return FName; }
  // A valid identifier or empty, unique (ignoring letter case) among the owner's
  // components; otherwise throws Exception and keeps the old name.
  virtual void SetName(const std::string& Value);

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return int(FComponents.size()); }
  TComponent* Components(int Index) const;  // throws EArgumentOutOfRangeException
  // Position in the owner's list, -1 without an owner. Setting moves the component to
  // that position (clamped to the list); the others keep their relative order.
  int ComponentIndex() const;
  void SetComponentIndex(int Value);
  // Swaps the positions of two components of the same owner in its list.
  static void ExchangeComponentIndexes(TComponent* A, TComponent* B);
  TComponent* FindComponent(std::string_view AName) const;

  TComponentState ComponentState() const { return FComponentState; }

  void InsertComponent(TComponent* AComponent);  // takes it from its former owner
  void RemoveComponent(TComponent* AComponent);  // it stays alive, without an owner
  // Frees every owned component, last first. A class whose owned components call back
  // into it while they are freed calls this first thing in its own destructor, while the
  // whole object still exists.
  void DestroyComponents();
  // Marks this component and everything it owns as being destroyed.
  void Destroying();

  // Called once the whole form has been read; clears csLoading.
  virtual void Loaded();
  // Applies this component's stored settings and reads its nested objects; the form
  // reader sets csReading around it. Classes override it to bracket the reading (a panel
  // switches its repainting off meanwhile) and call the inherited one.
  virtual void ReadState(TFormReader& Reader);
  // The component a stored object is nested in: a control takes it as its parent, a
  // series as its chart. Called by the form reader before the settings are applied.
  virtual void SetParentComponent(TComponent* Value) {}
  virtual TComponent* GetParentComponent() const { return nullptr; }
  // Told when a component is inserted into or removed from the owner tree; the default
  // passes it on to the owned components.
  virtual void Notification(TComponent* AComponent, TOperation Operation);

 protected:
  // The owner keeps fields that refer to its components by name (a form's published
  // fields); it is told when a component with a name arrives, is renamed or leaves.
  virtual void SetReference(TComponent* AComponent, const std::string& AName, bool Enable) {}

  void SetComponentStateItem(TComponentStateItem Item, bool On);

 private:
  friend class TFormReader;

  std::string FName;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  TComponentState FComponentState;
};

bool IsValidIdent(std::string_view s);

}  // namespace rz
