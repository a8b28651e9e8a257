#include "ui/tests/ui_fixture.h"

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "kolaju-ui-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
}
