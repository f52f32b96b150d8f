/*
 * Builds components from the tree that the constructor parses. ReadState points FCurrent at a node
 * and calls the component's own ReadState, which calls back ReadData. ReadData applies that node's
 * properties, then hands each child to ReadChild, which creates, names and parents it and
 * recurses. Every component marked csLoading is queued in FLoaded and gets Loaded only after the
 * whole tree has been read.
 */
#include "platform/vcl/FormReader.h"

#include "platform/vcl/Component.h"
#include "platform/vcl/ComponentRegistry.h"

namespace rz {

TFormReader::TFormReader(std::string_view Text, std::string SourceName)
    : FSource(std::move(SourceName)), FTree(ParseFormText(Text, FSource)) {}

void TFormReader::ReadRootComponent(TComponent* Root, const TMethodTable* Methods) {
  FRoot = Root;
  FMethods = Methods;
  if (FTree.ClassName != Root->ClassName())
    throw EReadError(FSource, FTree.Line, FTree.Name,
                     "the root object is of class " + FTree.ClassName + ", expected " +
                         std::string(Root->ClassName()));
  Root->SetComponentStateItem(csLoading, true);
  FLoaded.push_back(Root);
  try {
    Root->SetName(FTree.Name);
  } catch (const std::exception& e) {
    throw EReadError(FSource, FTree.Line, FTree.Name, e.what());
  }
  ReadState(Root, FTree);
  for (std::size_t i = 0; i < FLoaded.size(); ++i) FLoaded[i]->Loaded();
}

void TFormReader::ReadState(TComponent* Instance, const TFormObject& Node) {
  // Nested reads overwrite FCurrent, so it is restored on both normal and exceptional exit.
  // csReading is cleared on both paths, while csLoading stays set.
  const TFormObject* saved = FCurrent;
  FCurrent = &Node;
  Instance->SetComponentStateItem(csReading, true);
  try {
    Instance->ReadState(*this);
  } catch (...) {
    Instance->SetComponentStateItem(csReading, false);
    FCurrent = saved;
    throw;
  }
  Instance->SetComponentStateItem(csReading, false);
  FCurrent = saved;
}

void TFormReader::ReadData(TComponent* Instance) {
  // ReadState overrides call this once for the object being read.
  const TFormObject& node = *FCurrent;
  // ReadData works only inside a ReadState callback, where FCurrent points at this object's node.
  // All of the node's properties are applied before any child is created.
  for (const TFormProperty& p : node.Properties) ApplyProperty(Instance, node, p);
  for (const TFormObject& child : node.Children) ReadChild(Instance, child);
}

void TFormReader::ReadChild(TComponent* Parent, const TFormObject& Node) {
  const TComponentFactory* factory = FindComponentClass(Node.ClassName);
  if (!factory) throw EReadError(FSource, Node.Line, Node.Name, "unknown class " + Node.ClassName);
  TComponent* c = nullptr;
  try {
    // The owner is always the form root; the object this one is nested in is attached separately
    // by SetParentComponent.
    c = (*factory)(FRoot);
  } catch (const EReadError&) {
    throw;
  } catch (const std::exception& e) {
    throw EReadError(FSource, Node.Line, Node.Name, e.what());
  }
  c->SetComponentStateItem(csLoading, true);
  FLoaded.push_back(c);
  try {
    c->SetName(Node.Name);
    c->SetParentComponent(Parent);
  } catch (const std::exception& e) {
    throw EReadError(FSource, Node.Line, Node.Name, e.what());
  }
  ReadState(c, Node);
}

void TFormReader::ApplyProperty(TComponent* Instance, const TFormObject& Node,
                                const TFormProperty& Prop) {
  const std::string property = Node.Name + "." + Prop.Path;
  // The value is copied so the methods pointer can be attached without changing the stored tree.
  TFormValue value = Prop.Value;
  value.SetMethods(FMethods);
  bool known = false;
  try {
    known = Instance->ReadProperty(Prop.Path, value);
  } catch (const EReadError&) {
    throw;
  } catch (const std::exception& e) {
    throw EReadError(FSource, Prop.Line, property, e.what());
  }
  if (!known)
    throw EReadError(FSource, Prop.Line, property,
                     "unknown property of " + std::string(Instance->ClassName()));
}

}  // namespace rz
