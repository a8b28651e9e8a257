// The one application object of a widget test program: made before the first test and
// destroyed after the last, before the program's static objects go.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

class CQtAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "kolaju_sources_tests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QApplication> m_app;
};

inline const bool kQtAppRegistered = (::testing::AddGlobalTestEnvironment(new CQtAppEnvironment), true);

inline QApplication& TestApp() { return *qApp; }
