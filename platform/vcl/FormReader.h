// The form reader: builds a form's components from its stored description.
//
// Stored form description format (text, UTF-8):
//
//   # A comment runs from '#' to the end of the line (outside strings).
//   object Form1: TForm1                  one root object: Name: Class
//     Caption = 'Form1'                   settings, one per line: Path = value
//     ClientWidth = 624
//     Font.Height = -12                   a dotted path sets a sub-object's property
//     object Chart1: RUzedo               nested objects, after the settings
//       Legend.CheckBoxes = True
//       OnMouseMove = ChartMouseMove      an event bound to a method of the form
//       object Series1: TLineSeries
//         HoverElement = [heCurrent]
//         Data = {
//           00 19000000 ...               the exact stored bytes, in hex
//         }
//       end
//     end
//   end
//
// Values:
//   integer      -12   624   0x1F (hexadecimal)
//   number       2.5   -1e-3        (read with correct rounding to a double)
//   string       'text'             on one line; a quote inside is written twice: 'it''s'
//   identifier   clBtnFace   psRectangle   ChartMouseMove
//   boolean      True   False       (any letter case)
//   set          [heCurrent, heAll]   []
//   string list  ('line 1' 'line 2')  may span lines
//   binary       { 00 19 00 00 00 }   hex digits in whole bytes, groups separated by spaces
//                                     or line breaks; may span lines
//
// Reading order (the chart relies on it):
//   1. The root's class must be the form's own; the form enters the loading state
//      (csLoading), takes the root's name and its settings are applied in stored order.
//   2. Each nested object, in stored order: the class is created through the class
//      registry with the form as owner (its constructor runs to the end outside the
//      loading state), it enters the loading state, takes its name (which fills the
//      form's field of that name), is joined to the object it is nested in
//      (SetParentComponent: a control's parent, a series' chart), and then ReadState
//      applies its settings in stored order (csReading meanwhile) and reads its own
//      nested objects the same way.
//   3. When everything is read, Loaded is called on the form and then on every created
//      component in creation order.
//
// Settings reach a component through ReadProperty (Persistent.h): the class answers
// whether it knows the path and reads the value through the TFormValue accessors. A
// description with a syntax error, an unknown class, an unknown property, a value of the
// wrong kind, bad hex, a rejected value or an unknown method is refused with EReadError,
// whose message names the source, the line and the property.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/vcl/FormParser.h"
#include "platform/vcl/MethodTable.h"

namespace rz {

class TComponent;

class TFormReader {
 public:
  // Parses at once; throws EReadError for a syntax error.
  TFormReader(std::string_view Text, std::string SourceName);

  // Reads the whole description into Root (see the order above). Methods names the
  // methods that event bindings may use (none when null).
  void ReadRootComponent(TComponent* Root, const TMethodTable* Methods);

  // Called from TComponent::ReadState: applies the settings of the object being read to
  // Instance, then reads its nested objects.
  void ReadData(TComponent* Instance);

  TComponent* Root() const { return FRoot; }
  const std::string& SourceName() const { return FSource; }

 private:
  void ReadState(TComponent* Instance, const TFormObject& Node);
  void ReadChild(TComponent* Parent, const TFormObject& Node);
  void ApplyProperty(TComponent* Instance, const TFormObject& Node, const TFormProperty& Prop);

  std::string FSource;
  TFormObject FTree;
  TComponent* FRoot = nullptr;
  const TMethodTable* FMethods = nullptr;
  const TFormObject* FCurrent = nullptr;
  std::vector<TComponent*> FLoaded;
};

}  // namespace rz
