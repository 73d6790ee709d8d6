#pragma once

#include "test_server/admin_records.h"
#include "test_server/admin_tools.h"
#include "test_server/bootstrap_answers.h"
#include "test_server/campaign_answers.h"
#include "test_server/campaign_jobs.h"
#include "test_server/dashboard_answers.h"
#include "test_server/edition_answers.h"
#include "test_server/entity_locks.h"
#include "test_server/export_answers.h"
#include "test_server/file_copies.h"
#include "test_server/file_images.h"
#include "test_server/file_links.h"
#include "test_server/file_system_jobs.h"
#include "test_server/font_files.h"
#include "test_server/imposition_previews.h"
#include "test_server/json_imports.h"
#include "test_server/large_folder.h"
#include "test_server/layout_renders.h"
#include "test_server/record_edits.h"
#include "test_server/record_fixtures.h"
#include "test_server/server_clock.h"
#include "test_server/side_channel.h"
#include "test_server/sign_in_blocks.h"
#include "test_server/simple_order_processing.h"
#include "test_server/spreadsheet_imports.h"
#include "test_server/spreadsheet_samples.h"
#include "test_server/temp_file_downloads.h"
#include "test_server/template_generators.h"
#include "test_server/upload_storage.h"
#include "test_server/user_records.h"
#include "test_server/user_setting_records.h"

#include <QMetaObject>
#include <QString>

namespace zt {

// Everything the program zt-test-server serves, for tests that want its answers in-process:
// a sample answer for every method of the endpoint table, the side channel, the results and
// versioned records of a fixtures folder ("<endpoint>.<method>.json" and records/*.json, see
// RecordFixtures::loadFile), the people and user-setting reads, the folder stacks, the sign-in
// bootstrap's answers (bootstrap_answers.h, which also lists the server's switches), the
// record locks, the drawn thumbnails and preview pages with the stored-content flags, the
// users' sign-in blocks, the folder counts, the file links, the temporary download copies, the
// sample rows of spreadsheet files (spreadsheets/<file id>.json of the folder), the upload
// storage, the font facts of the folder's content/fonts.json, the copies of files, the
// template rebuilds, the renders of layouts, the spreadsheet and history exports, the campaign
// module and its long jobs (campaign_jobs.h), the dashboard's counters and week e-mail
// (dashboard_answers.h) and what the customer editions' demo asks (edition_answers.h); and the
// server's clock, which pushes the time only once started (the program starts it). A reset of the
// server
// ("/_control/reset") installs it all again; the bootstrap switches stay as they were.
class ServedFixtures final
{
public:
    // The demo tenant in the source tree (its ACCOUNTS.txt lists the accounts).
    static QString demoFolder();

    // Without a folder: no records, every method answers its sample.
    explicit ServedFixtures(LoopbackServer &server, QString folder = {});
    ~ServedFixtures();
    ServedFixtures(const ServedFixtures &) = delete;
    ServedFixtures &operator=(const ServedFixtures &) = delete;

    // False when the folder or one of its files cannot be read.
    bool install();

    RecordFixtures records;
    SideChannel side;
    UserSettingRecords settings;
    BootstrapAnswers bootstrap;
    FileImages images;
    TempFileDownloads tempFiles;
    SpreadsheetSamples spreadsheets;
    FileLinks fileLinks;
    EntityLocks locks;
    SignInBlocks signInBlocks;
    UploadStorage uploads;
    FontFiles fonts;
    LargeFolder largeFolder;
    FileCopies copies;
    RecordEdits edits;
    FileSystemJobs fileSystemJobs;
    SpreadsheetImports imports;
    JsonImports jsonImports;
    TemplateGenerators generators;
    LayoutRenders renders;
    ImpositionPreviews previews;
    ExportAnswers exports;
    ServerClock clock;
    AdminRecords admin;
    AdminTools adminTools;
    SimpleOrderProcessing orderProcessing;
    UserRecords users;
    CampaignAnswers campaign;
    EditionAnswers editions;
    DashboardCounts dashboardCounts;
    CampaignMails campaignMails;
    CampaignJobs campaignJobs;

private:
    LoopbackServer &m_server;
    QString m_folder;
    QMetaObject::Connection m_reset;
};

} // namespace zt
