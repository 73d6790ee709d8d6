#pragma once

#include "../applications/file_system_app_window.h"

#include "application/registry/zt_widget_factory.h"
#include "application/slideouts/record_editors/zt_record_editor_slideout.h"
#include "widgets/buttons/zt_purpose_buttons.h"

#include <QTest>

#include <chrono>
#include <functional>

namespace zt {

// A record editor slideout built by the registry over the signed-in demo world, in a window of
// its own, without the editor's waits; the stop events it sends heard.
class RecordEditorWindowTest : public FileSystemAppWindowTest
{
protected:
    void SetUp() override
    {
        FileSystemAppWindowTest::SetUp();
        ZTRecordEditorSlideout::waits().delay = std::chrono::milliseconds(0);
    }

    // Once signed in: the window's world, and the stop events heard.
    void provideEditorWorld()
    {
        provideWindowWorld();
        m_stops = m_bus.listen<ZTApplicationStopEvent>(
            &m_context, [this](const ZTApplicationStopEvent &e) { stops << e.componentId; });
    }

    static void press(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Closes the editor as the container does, and lets its release go out.
    void dispose()
    {
        m_window.reset();
        drainMicrotasks();
    }

    // One row of a table of saves: the editor's payload, what the save sends and the ids whose
    // locks go back.
    struct SaveCase
    {
        const char *what;
        QString payload;
        int inserts;
        int updates;
        QList<qint64> unlocked;
    };
    // For each row, the editor that open makes of the payload saves on a press of Save: it
    // inserts a record without an id and updates any other, closes, and the opener's lock goes
    // back once the editor goes, for exactly the row's ids.
    void expectSavesByTheIdAndReleasesOnce(
        const QList<SaveCase> &cases, const QString &editorId, const QString &persister,
        const std::function<ZTRecordEditorSlideout *(const QString &payload)> &open)
    {
        for (const SaveCase &c : cases) {
            SCOPED_TRACE(c.what);
            m_server.clearRequests();
            m_served->locks.clear();
            stops.clear();
            ZTRecordEditorSlideout *editor = open(c.payload);
            ASSERT_NE(editor, nullptr);
            press(editor->saveButton());
            ASSERT_TRUE(waitUntil([&] { return stops == QStringList{editorId}; }));
            EXPECT_EQ(m_server.calls(persister, QStringLiteral("insert")).size(), c.inserts);
            EXPECT_EQ(m_server.calls(persister, QStringLiteral("update")).size(), c.updates);
            EXPECT_TRUE(unlocked().isEmpty()) << "released when the editor goes";
            dispose();
            ASSERT_TRUE(waitUntil([&] { return unlocked() == c.unlocked; }, 2000) ||
                        c.unlocked.isEmpty());
            EXPECT_EQ(unlocked(), c.unlocked);
        }
    }

    // The editor's save held at validation: until it settled a second press of Save or
    // Validate sends nothing; Cancel closes the editor at once, and the record's lock goes back
    // only after the held save, once.
    void expectHeldSaveTakesNoSecondPressAndCancelWaits(ZTRecordEditorSlideout *editor,
                                                        const QString &editorId,
                                                        const QString &persister, qint64 recordId)
    {
        const auto calls = [&](const QString &method) {
            return m_server.calls(persister, method).size();
        };
        m_served->edits.holdValidate = true;
        press(editor->saveButton());
        ASSERT_TRUE(waitUntil([&] { return calls(QStringLiteral("validate")) == 1; }));
        EXPECT_TRUE(editor->saveButton()->isDisabledButton());
        EXPECT_TRUE(editor->validateButton()->isDisabledButton());
        EXPECT_FALSE(editor->cancelButton()->isDisabledButton());
        editor->onSaveClick();
        editor->onValidateClick();

        press(editor->cancelButton());
        ASSERT_TRUE(waitUntil([&] { return stops == QStringList{editorId}; }));
        dispose();
        EXPECT_TRUE(unlocked().isEmpty()) << "the save is still under way";
        m_served->edits.holdValidate = false;
        EXPECT_EQ(m_served->records.releaseHeld(), 1);
        ASSERT_TRUE(waitUntil([&] { return unlocked() == QList<qint64>{recordId}; }));
        EXPECT_EQ(calls(QStringLiteral("validate")), 1);
        EXPECT_EQ(calls(QStringLiteral("update")), 1);
    }

    ZTWidgetFactory m_registry;
    ZTEventBusSubscription m_stops;
    QStringList stops;
};

} // namespace zt
