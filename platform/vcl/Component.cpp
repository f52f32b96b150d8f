/*
 * Keeps the ownership tree. Each component holds a list of raw pointers to what it owns, and
 * inserting, removing, renaming and moving a component all edit that list directly. Names are
 * checked with IsValidIdent and with a case-insensitive search among the owner's components, and
 * the owner's SetReference follows every named arrival, rename and departure. Freeing a component
 * marks its whole subtree csDestroying, frees the owned components last first, then leaves its own
 * owner, which sends opRemove down its tree.
 */
#include "platform/vcl/Component.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Exception.h"
#include "platform/vcl/FormReader.h"

namespace rz {

namespace {

// Lengths must match first, so "Button1" equals "BUTTON1" but not "Button10"; the unsigned char
// parameters keep tolower defined for bytes above 127.
bool SameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

}  // namespace

// "_a1" passes, while "1a" and the empty string fail; letters and digits follow the current C
// locale.
bool IsValidIdent(std::string_view s) {
  if (s.empty()) return false;
  auto first = [](unsigned char c) { return std::isalpha(c) || c == '_'; };
  if (!first(s[0])) return false;
  return std::all_of(s.begin() + 1, s.end(),
                     [&](unsigned char c) { return first(c) || std::isdigit(c); });
}

// Insertion runs inside the base constructor, while the object is still only a TComponent, so
// virtual calls reaching it from the owner's opInsert notification use the base versions.
TComponent::TComponent(TComponent* AOwner) {
  if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  DestroyComponents();
  if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::SetName(const std::string& Value) {
  // An unchanged name, the empty one included, returns before any check or owner call.
  if (Value == FName) return;
  if (!Value.empty() && !IsValidIdent(Value))
    throw Exception("\"" + Value + "\" is not a valid component name");
  if (!Value.empty() && FOwner) {
    // FindComponent ignores case and may find this component itself, so a change of case only,
    // "button1" to "Button1", is let through.
    if (TComponent* other = FOwner->FindComponent(Value); other && other != this)
      throw Exception("A component named " + Value + " already exists");
  }
  // The reference under the old name is dropped before the rename and set under the new one after,
  // so an empty name never has a reference.
  if (FOwner && !FName.empty()) FOwner->SetReference(this, FName, false);
  FName = Value;
  if (FOwner && !FName.empty()) FOwner->SetReference(this, FName, true);
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) throw EArgumentOutOfRangeException();
  return FComponents[std::size_t(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner) return -1;
  const auto& list = FOwner->FComponents;
  // While FOwner is set the component is in its owner's list, so the result is a real index.
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int Value) {
  if (!FOwner) return;
  auto& list = FOwner->FComponents;
  const int from = ComponentIndex();
  // With three components, 10 becomes 2 and -5 becomes 0; erasing first and inserting at to in the
  // shortened list leaves the component exactly at to.
  const int to = std::clamp(Value, 0, int(list.size()) - 1);
  if (from == to) return;
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, this);
}

void TComponent::ExchangeComponentIndexes(TComponent* A, TComponent* B) {
  if (!A || !B || A == B || !A->FOwner || A->FOwner != B->FOwner) return;
  auto& list = A->FOwner->FComponents;
  std::iter_swap(std::find(list.begin(), list.end(), A), std::find(list.begin(), list.end(), B));
}

TComponent* TComponent::FindComponent(std::string_view AName) const {
  // An empty name matches nothing, so components without a name are never found.
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents)
    if (SameText(c->FName, AName)) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // Inserting into the current owner does nothing and keeps the component's position.
  if (!AComponent || AComponent->FOwner == this) return;
  if (!AComponent->FName.empty()) {
    // The clash is checked before the former owner lets go, so a throw leaves the component where
    // it was.
    if (TComponent* other = FindComponent(AComponent->FName))
      throw Exception("A component named " + other->FName + " already exists");
  }
  if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
  if (!AComponent->FName.empty()) SetReference(AComponent, AComponent->FName, true);
  Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it == FComponents.end()) return;
  // Handlers run while the component is still in the list and still referenced by name.
  Notification(AComponent, opRemove);
  if (!AComponent->FName.empty()) SetReference(AComponent, AComponent->FName, false);
  // Looked up again: a notification may have moved things around.
  it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it != FComponents.end()) FComponents.erase(it);
  AComponent->FOwner = nullptr;
}

void TComponent::DestroyComponents() {
  // Removing before delete leaves the child with no owner, so its destructor does not remove it
  // again; checking empty() on every pass copes with lists that handlers changed.
  while (!FComponents.empty()) {
    TComponent* last = FComponents.back();
    RemoveComponent(last);
    delete last;
  }
}

void TComponent::Destroying() {
  // The guard stops a second pass; the recursion marks every level below.
  if (FComponentState.Contains(csDestroying)) return;
  FComponentState.Include(csDestroying);
  for (TComponent* c : FComponents) c->Destroying();
}

void TComponent::Loaded() { FComponentState.Exclude(csLoading); }

void TComponent::ReadState(TFormReader& Reader) { Reader.ReadData(this); }

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
  // By index from the end: a component told of a removal may free others.
  for (int i = ComponentCount() - 1; i >= 0; --i) {
    // The bound check skips indexes a handler has pushed past the end by freeing components.
    if (i < ComponentCount()) FComponents[std::size_t(i)]->Notification(AComponent, Operation);
  }
}

void TComponent::SetComponentStateItem(TComponentStateItem Item, bool On) {
  if (On)
    FComponentState.Include(Item);
  else
    FComponentState.Exclude(Item);
}

}  // namespace rz
