#include "contentpack/gen/templatekit.h"
namespace gen {
void AddDividedTemplates(std::vector<TemplateEntry>&) {}
}
