#pragma once
// What the export tests through the window share: clicking controls of a
// dialog the way a user does, reading files, and the command line's output
// for the fixture layout.

#include "app_fixture.h"
#include "cli/cli_runner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QDialog>

#include <functional>
#include <string>

namespace corvenna::testing {

// A click on a button; check and radio boxes are clicked on their indicator
// (they answer only on their indicator and text, not the whole row).
inline void Click(QAbstractButton* b)
{
    ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    const bool box = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
    QTest::mouseClick(b, Qt::LeftButton, {}, box ? QPoint(7, b->height() / 2) : b->rect().center());
}

// Shows a dialog that a hook received, runs what the user does in it, and hides it again.
inline void Shown(QDialog& d, const std::function<void()>& act)
{
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    act();
    d.hide();
}

inline std::string ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing " + path.toStdString() + ">";
    return f.readAll().toStdString();
}

inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class ExportTest : public WindowTest {
protected:
    // corvenna-cli <command> fixture.lay <options> -o - : its standard output.
    std::string CliOutput(QStringList args, const QString& layout = {})
    {
        args.insert(1, layout.isEmpty() ? Path("fixture.lay") : layout);
        args << "-o" << "-";
        const TCliRun r = RunCli(args);
        EXPECT_EQ(r.Code, 0) << r.Err;
        return r.Out;
    }
};

} // namespace corvenna::testing
