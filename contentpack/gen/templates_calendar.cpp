#include "contentpack/gen/templatekit.h"
namespace gen {
void AddCalendarTemplates(std::vector<TemplateEntry>&) {}
}
