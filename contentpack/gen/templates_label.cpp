#include "contentpack/gen/templatekit.h"
namespace gen {
void AddLabelTemplates(std::vector<TemplateEntry>&) {}
}
