// Browses folders of generated photos again and again, as a second program sharing the cache
// would, and checks every thumbnail it gets. Started twice at once by the browse tests.
//   sources_browser ITERATIONS FOLDER...
// Exit status 0 when every thumbnail showed its photo, 1 otherwise.
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#include "sources/tests/fixtures.h"
#include "sources/thumbnails.h"

int main(int argc, char** argv)
{
    if (argc < 3) return 2;
    const int iterations = std::atoi(argv[1]);
    std::srand(unsigned(getpid()));
    int visits = 0, decoded = 0;
    for (int i = 0; i < iterations; ++i) {
        for (int a = 2; a < argc; ++a) {
            const std::string folder = argv[a];
            CFolder f(folder);
            // Now and then a photo looks newer, so that the other program rewrites the set.
            if (f.GetItemCount() > 0 && std::rand() % 2)
                fixtures::Touch(f.GetItem(std::rand() % f.GetItemCount())->GetPath(), std::rand() % 1000);
            CThumbThread worker(f, nullptr);
            worker.Start();
            while (worker.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            for (int k = 0; k < f.GetItemCount(); ++k) {
                CItem* item = f.GetItem(k);
                int n = fixtures::PhotoNumber(item->GetPath());
                COLORREF got = fixtures::CellCenter(f.GetManager().GetCache(), item->GetThumbnailIndex());
                if (n < 0 || !fixtures::Near(got, fixtures::PhotoColor(n))) {
                    std::fprintf(stderr, "%s: wrong thumbnail (cell %d, colour %06X)\n", item->GetPath().c_str(),
                                 item->GetThumbnailIndex(), unsigned(got));
                    return 1;
                }
            }
            decoded += f.GetManager().GetDecodeCount();
            ++visits;
        }
    }
    std::printf("%d visits, %d pictures decoded\n", visits, decoded);
    return 0;
}
