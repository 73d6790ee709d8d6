// The filename composition of an uploaded PDF template in the program's own composition over
// the loopback server with the demo tenant: anna uploads the template fixture into "Huisstijl"
// through the Files application's upload dialog; the server keeps its "%ZT-Composer " line in
// the file's "_filenameComposer" field, which reads into the composer's model and composes the
// name its parts say.
#include "demo_program_fixture.h"
#include "file_system_drawer_taps.h"

#include "application/applications/file_system/zt_file_system_app.h"
#include "core/apps/tags/zt_application_tags.h"
#include "core/stores/files_store.h"
#include "core/stores/folders_store.h"
#include "pkg_core/json_object_v2.h"
#include "pkg_core_ui/zt_file_picker.h"
#include "pkg_filename_composer/zt_filename_composer_model.h"
#include "widgets/dialogs/zt_file_upload_dialog.h"
#include "widgets/platform/zt_file_upload_controls.h"
#include "widgets/scaffold/zt_application_scaffold.h"
#include "zt_run_task.h"

#include <gtest/gtest.h>

namespace zt {
namespace test_filename_composer_program {

constexpr qint64 kHuisstijl = 404;
const QString kTemplateName = u"vouwblad-a4-sjabloon.pdf"_qs;

// The file picker as a user answers it.
class PickedTemplate final : public IZTFileDialog
{
public:
    QCoro::Task<std::optional<QStringList>> open(ZTFileDialogRequest) override { co_return answer; }
    std::optional<QStringList> answer;
};

class FilenameComposerProgram : public testing::DemoProgramTest
{
protected:
    void SetUp() override
    {
        ZTPlatformFiles::setDialog(m_picked);
        DemoProgramTest::SetUp();
    }
    void TearDown() override
    {
        DemoProgramTest::TearDown();
        ZTPlatformFiles::setDialog(nullptr);
    }

    std::shared_ptr<PickedTemplate> m_picked = std::make_shared<PickedTemplate>();
};

TEST_F(FilenameComposerProgram, AnUploadedTemplatesCompositionComposesItsName)
{
    signIn(QStringLiteral("anna@porvelt.example"), QStringLiteral("demo-anna-102"));
    auto *files = scope().maybeOf<FilesStore>();
    auto *folders = scope().maybeOf<FoldersStore>();
    ASSERT_TRUE(files && folders);
    launch(QStringLiteral("files-1"), ZTComponentTags::fileSystemApp);
    ZTFileSystemApp *app = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            app = shown<ZTFileSystemApp>();
            return app && folders->findById(kHuisstijl) != nullptr;
        },
        kLimitMs));
    runTask(app->state().ON_FolderSelectionChanged({kHuisstijl}));
    app->scaffold()->openDrawer();
    ASSERT_TRUE(waitUntil([&] { return app->scaffold()->isDrawerOpen(); }, kLimitMs));
    ASSERT_TRUE(tapDrawerEntry(*app, u"Transfer"_qs, u"Upload"_qs));

    ZTFileUploadDialog *upload = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            upload = shown<ZTFileUploadDialog>();
            return upload && upload->browseButton() &&
                   !upload->browseButton()->desktop()->isDisabled();
        },
        kLimitMs));
    m_picked->answer = QStringList{ServedFixtures::demoFolder() + u"/content/"_qs + kTemplateName};
    upload->browseButton()->desktop()->browse();

    // The server stored the template and its two fields; the store holds the saved record.
    RecordPtr<CorvaneFile> stored;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const RecordPtr<CorvaneFile> &file : files->findByParentId(kHuisstijl)) {
                if (file->name == kTemplateName &&
                    file->fileType.value_or(QString()) == u"imposition")
                    stored = file;
            }
            return stored != nullptr;
        },
        kLimitMs));
    EXPECT_TRUE(m_served->uploads.object(u"2/Huisstijl/"_qs + kTemplateName).has_value());
    const FieldValue field = stored->getField(u"_filenameComposer"_qs);
    const QString *text = std::get_if<QString>(&field);
    ASSERT_NE(text, nullptr);
    const QString composition = *text;
    ASSERT_FALSE(composition.isEmpty());

    const std::shared_ptr<ZTFilenameComposerModel> model =
        ZTFilenameComposerModel::fromJsonObject(JsonObjectV2::fromJsonString(composition));
    EXPECT_EQ(model->getFilename(), u"VB_SRA3_EZ_A4_0001_v2_vouwblad.pdf")
        << composition.toStdString();
    EXPECT_EQ(model->unselectedPartTypes(),
              QList<ZTFilenameComposerPartType>{ZTFilenameComposerPartType::prefix});
    EXPECT_TRUE(model->selectedPartTypes().contains(ZTFilenameComposerPartType::document_subject))
        << "the part stored as \"subject\"";
}

} // namespace test_filename_composer_program
} // namespace zt
