#include "flight/TextShadow.h"

#include "engine/ui/Text.h"

namespace pp {

void TextShadow::LateUpdate() {
  const Text* from = leader;
  Text* to = shadow;
  if (!from || !to) return;
  to->SetText(from->text());  // unchanged content is not copied
  to->SetFontSize(from->fontSize());
  to->SetEnabled(from->enabled());
}

}  // namespace pp
