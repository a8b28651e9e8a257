// The camera's pictures of a print picture, made with the imaging layer.
#include "sources/kamiro.h"

namespace sources {

namespace {
class CFloppyPictures : public IFloppyPictures {
public:
    bool Make(const std::string&, const std::string&, const std::string&) override { return false; }
};
}  // namespace

std::unique_ptr<IFloppyPictures> MakeDefaultFloppyPictures() { return std::make_unique<CFloppyPictures>(); }

}  // namespace sources
