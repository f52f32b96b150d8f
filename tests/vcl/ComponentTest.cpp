/*
 * Tests how a component owns others. Its list keeps creation order, deleting a child removes it
 * together with what it owns, and the owner frees the rest in reverse order when it goes. gFreed
 * collects names as destructors run, and Order lists an owner's children by index, each followed
 * by a space.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/vcl/Component.h"

using namespace rz;

namespace {

std::vector<std::string> gFreed;

class TNamed : public TComponent {
 public:
  TNamed(TComponent* AOwner, const std::string& AName) : TComponent(AOwner) { SetName(AName); }
  // Runs before the base destructor, so a component's name is logged before the components it owns
  // are freed.
  ~TNamed() override { gFreed.push_back(Name()); }
};

std::string Order(const TComponent& owner) {
  std::string s;
  for (int i = 0; i < owner.ComponentCount(); ++i) s += owner.Components(i)->Name() + " ";
  return s;
}

}  // namespace

TEST(Component, OwnerKeepsOrderAndFreesWhatItOwnsLastFirst) {
  gFreed.clear();
  {
    TComponent owner(nullptr);
    new TNamed(&owner, "A");
    auto* b = new TNamed(&owner, "B");
    new TNamed(&owner, "C");
    new TNamed(b, "Inner");
    EXPECT_EQ(Order(owner), "A B C ");
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_EQ(owner.FindComponent("c")->Name(), "C");  // names match in any case
    EXPECT_THROW(owner.Components(3), EArgumentOutOfRangeException);

    delete b;  // leaves its owner's list, taking what it owns with it
    EXPECT_EQ(Order(owner), "A C ");
    // B comes before Inner because TNamed's destructor body runs before the base class frees
    // Inner.
    EXPECT_EQ(gFreed, (std::vector<std::string>{"B", "Inner"}));
    gFreed.clear();
  }
  // Leaving the scope frees the remaining children last first: C, then A.
  EXPECT_EQ(gFreed, (std::vector<std::string>{"C", "A"}));
}

TEST(Component, IndexesMoveAndSwap) {
  gFreed.clear();
  TComponent owner(nullptr);
  TNamed* c[5];
  for (int i = 0; i < 5; ++i) c[i] = new TNamed(&owner, std::string(1, char('A' + i)));
  TComponent::ExchangeComponentIndexes(c[1], c[3]);
  // Exchanging swaps only the two positions, here indexes 1 and 3.
  EXPECT_EQ(Order(owner), "A D C B E ");
  TComponent::ExchangeComponentIndexes(c[2], c[2]);
  EXPECT_EQ(Order(owner), "A D C B E ");
  c[0]->SetComponentIndex(99);  // clamped to the end
  // Moving A from index 0 past the end puts it last and shifts every other component down one.
  EXPECT_EQ(Order(owner), "D C B E A ");
  c[0]->SetComponentIndex(1);
  EXPECT_EQ(Order(owner), "D A C B E ");
}

TEST(Component, NamesAreIdentifiersUniqueWithinTheOwner) {
  TComponent owner(nullptr);
  auto* a = new TNamed(&owner, "Series1");
  auto* b = new TNamed(&owner, "Series2");
  // The duplicate check ignores case, and a refused name leaves the old one in place.
  EXPECT_THROW(b->SetName("SERIES1"), Exception);
  EXPECT_EQ(b->Name(), "Series2");
  EXPECT_THROW(a->SetName("1abc"), Exception);
  EXPECT_THROW(a->SetName("a b"), Exception);
  a->SetName("");  // unnamed is allowed
  // Allowed now, because a no longer holds that name.
  b->SetName("Series1");
  EXPECT_EQ(owner.FindComponent("Series1"), b);
}

TEST(Component, DestroyingMarksTheTree) {
  TComponent owner(nullptr);
  auto* child = new TComponent(&owner);
  owner.Destroying();
  // Destroying marks every owned component, not only the owner itself.
  EXPECT_TRUE(child->ComponentState().Contains(csDestroying));
  EXPECT_FALSE(child->ComponentState().Contains(csDesigning));
}
