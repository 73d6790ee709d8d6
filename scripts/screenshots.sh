#!/usr/bin/env bash
# Builds zt-gallery and writes every page to build/screenshots/ on the offscreen platform:
#   <page>-<mode>.png                 each page in light and dark
#   themes-<theme>-<mode>.png         the themes page for every theme
#   <page>-<mode>-<locale>.png        the pages with texts (with_texts below) in en and nl
#   startup-*.png                     the program's window as it starts (startup pages below),
#                                     its client talking to the loopback test server
#   login*.png                        the sign-in dialog's forms, over the same server
#   signin-program-log-light.png,     "Program log" over the about card, on the sign-in page
#   desktop-program-log-*.png         and signed in as anna (over the demo tenant)
#   desktop-*.png                     the home screen signed in as demo accounts, over a
#                                     server with the demo tenant
#   edition-*-{login,home,drawer}.png, edition-porvelt-compact.png, edition-zelmo-tarrowin-dark.png,
#   edition-rq-login-2000.png, campaign-abroad-switch-{en,nl}.png  the customer editions' sign-in
#                                     pages, homes and drawers, and rq's abroad switch, over the
#                                     same server
#   spreadsheet-preview-*.png         the preview of the demo tenant's spreadsheets, over the
#                                     same server (loaded, empty in en and nl, failed)
#   metadata-*.png                    a demo file's metadata fields and layouts, and a store
#                                     record's tabs, over the same server
#   definition-forms-*.png            the definition settings forms, over the same server
#   desktop-dna-record-*.png          a store record in the record viewer, over the same server
#   desktop-dna-brands.png            the store's brands in the record viewer, over the same server
#   campaign-order-buttons-{light,dark}.png  a store's order buttons of a campaign week, as Rq's
#                                     sem, over the same server
#   campaign-{selectors,buttons}-{light,dark}.png  the campaign's year pill, week strip and
#                                     switch, and its week and order buttons, as Rq's rik
#   campaign-{week-create-*,export-*,job-silent,upload-*,create-all-status,copy-to-other,
#     sync-*}.png  the
#                                     campaign's job dialogs, as Rq's rik (the copy as tess)
#   brand-*.png, stock-editor-light.png, dna-link-selectors-light.png  the brand list field, the
#                                     stock record's form and a campaign user's branch selectors
#   import-field-card-light.png       an import definition's field card, over the same server
#   desktop-types-record.png          a file with a field of every type in the record viewer
#                                     (-choices: tall enough for all of them)
#   pickers-*.png, picker-metadata-definitions.png, desktop-debug-user-groups.png  the pick
#                                     lists, their fields and dialogs, over the same server
#   desktop-viewer-*.png,             the content viewers of the demo files, the content viewer
#   desktop-content-viewer-app.png,   application and a store link's breadcrumb, over the same
#   desktop-breadcrumb-dna.png        server
#   desktop-layout-pdf-viewer.png     the PDF viewer over the server's render of "Schapkaart
#                                     actie.pdf", over the same server
#   desktop-file-editor*.png,         the file editor, the e-mail template editor and the file
#   desktop-file-viewer*.png          viewer (current and one version back), over the same server
#   desktop-folder-editor*.png,       the folder editor (as it opens, with findings) and viewer,
#   desktop-folder-viewer.png,        the unknown slideout, the user editor as anna and the
#   desktop-unknown-slideout.png,     customer editor of Wendrik as root, over the same server
#   record-editor-{user,customer}.png
#   record-editor-metadata-definition{,-nl}.png  the metadata-definition editor on typeTextInput,
#                                     signed in as anna, over the same server
#   record-editor-import-*.png,       the import definition editor (a new definition, a field's
#   record-viewer-import-definition.png  transform menu) and viewer, over the same server
#   desktop-batch-editor*.png         the batch record editor: uniform, unique, findings, summary
#   desktop-connector.png,            the metadata connector on one file and the batch
#   desktop-batch-connector.png       user-group connector on three, over the same server
#   desktop-spreadsheet-import.png,   the spreadsheet import with two sheets uploaded and after
#   desktop-spreadsheet-log.png       a dry run with its log, over the same server
#   desktop-template-replace.png      the template replace on three files, the layout picked
#   desktop-penrova-formatter*.png    the PDF formatter running, and ending with a failure
#   desktop-copy-*.png,               copying files: the target, a run under way, the summary,
#   desktop-overwrite-dialog-*.png    the clash dialog light and dark, over the same server
#   desktop-files-* (-large: the large folder), desktop-imagebank, desktop-shop-dna*, desktop-interim-drawer.png  the Files
#                                     application in its roles and the drawer that opens it,
#                                     over the same server
#   admin-user-groups-{light,dark}, admin-user-groups-drawer, admin-user-settings,
#   admin-import-definitions.png      the administration lists as root acting for Porvelt,
#                                     over the same server
#   admin-customers,
#   admin-metadata-definitions.png    the customers and metadata definitions as root, drawer open
#   admin-tools.png,                  the admin tools as root: the greeting, and Update
#   admin-tools-activation.png        scripts under way, over the same server
#   unknown-app.png                   the fallback picture of a tag without a component
#   chat-room-{light,dark}.png        the chat room as anna, bas present and mentioning her,
#                                     over the same server
#   layout-canvas{,-selected,-zoom-400,-text-edit}-{light,dark}.png  the layout canvas over
#                                     "Wobbler rond.pdf" read as anna, over the same server
#   layout-{drag-snap,resize-rotated,rotating,multi-selection,page-drag}-{light,dark}.png  the
#                                     same canvas under Qt Test's mouse, over the same server
#   layout-panel-*-light-{en,nl}.png, layout-{number,name}-dialog-light-{en,nl}.png  the
#                                     layout property panel over the same canvas
#   dashboard-manager-{light,dark}.png, dashboard-root.png  rik's dashboard (users, storage) and
#                                     root's card per other customer, over the same server
#   dashboard-logged-in-users.png     rik's user tile tapped with sem in the chat room
#   dashboard-status-cards.png  the campaign status cards of the three variants in each status
#   desktop-sop-{form-en,form-nl,not-spreadsheet,preview,running,done}.png  the simple order
#                                     processor as Tovani's tim, over the same server
#   desktop-shop-orders-{light,dark}.png, desktop-shop-order-{viewer,editor}.png  the webshop
#                                     orders as root acting for Porvelt, over the same server
#   desktop-shop-catalogue-{light,dark}.png, desktop-shop-finalize.png  the web shop as anna
#                                     (its drawer open, the flyers' tiles) and the finalize
#                                     slideout as mark (his store), over the same server
#   dashboard-week-mail-{en,nl,selected}.png  the week e-mail of Rq's Week 08, as loaded and
#                                     with two shops ticked and the form
#   workbench-*.png                   the test workbench's pages as teun (the text page and the
#                                     buttons dark too: workbench-md-text-input-dark.png,
#                                     workbench-co-buttons-dark.png), over the same server
#   json-import-{idle,running,done}.png  the JSON import for "Projecten" as root acting for
#                                     Porvelt: before an upload, counting, with its result
#   admin-users-{light,dark}, admin-users-drawer, admin-users-group-filter,
#   admin-user-template-dialog-{en,nl}.png  the users list as anna, over the same server
#   desktop-drawer-import-export, desktop-json-export, desktop-format-locked.png  the Files
#                                     drawer's flows, over the same server
#   desktop-management-drawer.png     the default scaffold's drawer with Management open, signed
#                                     in as the root user, over the same server
#   dialog-user-settings-{en,nl}.png  the user's own settings with a weak new password
#   dialog-shop-duplicates-report.png  the shop duplicates report after a scan of the demo
#                                     shop, signed in as anna, over the same server
#   dialog-field-select-*, dialog-filter-set-*, dialog-workflow-executor.png  the field dialog
#                                     and the named field and filter sets stored for anna, the
#                                     workflow placeholder, over the same server
#   dialog-spreadsheet-export-{files,users}.png  the spreadsheet export dialogs of Voorjaar 2027
#                                     and of the users' list, signed in as anna, over the same
#                                     server
#   dialog-dna-history-export-busy.png, dialog-dna-users-select.png  the shop DNA's history
#                                     export while its job runs and the users of a store, signed
#                                     in as anna, over the same server
#   list-paging-*, list-filter-*.png  the list controls over the demo folder Voorjaar 2027,
#                                     signed in as anna, over the same server
#   record-cells-*, shop-cart-lines-*.png  the record cells beside the demo tenant's records
#   desktop-shop-tiles-*, desktop-shop-added.png  the demo shop's order fields, an order's toast
#   desktop-trunk-form-*.png          the trunk order form of the demo shop's Starterspakket
#                                     and the open cart's lines, signed in as anna
#   record-list-*.png                 the record list's views over Voorjaar 2027, the empty
#                                     Project 04 and the server's large folder, signed in as anna
#   uploads-*, folder-path-*, storage-*.png  the upload controls, the folder path and the
#                                     storage bar signed in as anna, over the same tenant
#   select-file-*, select-folder-light, select-dna-several-nl.png  the selection dialogs,
#                                     signed in as anna (the DNA one as bas), over the same server
#   metrics-machine, metrics-queue.png  the metrics applications after two minutes of the
#                                     loopback server's samples
#   filename-composer-{light,dark,nl}.png, filename-composer-edit.png,
#   filename-composer-all-active.png  the filename composer: default parts, the add box and the
#                                     preview; field1's edit dialog; every part active
#   imposition-forms-{light,dark}.png,  the imposition template's forms: every form open on a
#   imposition-headers-{en,nl}.png,   new template; the eight headers; 500 typed as the sheet width
#   imposition-sheet-too-large.png,   on ricoh; crop marks and slug lines off; a stored jetpress;
#   imposition-marks-off.png,         the filename composer opened from the Other form
#   imposition-device-jetpress.png,
#   imposition-composer-dialog.png
#   rich-text-editor-{light,dark}.png, rich-text-toolbar-nl.png, rich-text-static.png,
#   rich-text-size-dialog.png         the rich text: a styled sample in editing with a selection
#                                     and the toolbar; the toolbar in Dutch with a tooltip;
#                                     superscripts, subscripts and justified text outside
#                                     editing; the size dialog with 200 typed
#   program-*.png                     the real zmm in an X window (Xvfb) after a typed
#                                     sign-in as anna@porvelt.example, driven by xdotool: the
#                                     home, Voorjaar 2027, the Files drawer, the delete question,
#                                     the content viewer, the error popup, the unknown slideout
#                                     (scripts/program_shots.sh)
#
# Usage: scripts/screenshots.sh [--program]   (--program: only the program-*.png shots)
# Every step is bounded: a gallery page fails after ZT_SHOT_TIMEOUT seconds (default 120) with a
# message naming it, and the script ends non-zero at the first failed picture.
set -euo pipefail
cd "$(dirname "$0")/.."
only_program=no
case "${1:-}" in
  --program) only_program=yes ;;
  "") ;;
  *)
    echo "usage: scripts/screenshots.sh [--program]" >&2
    exit 2
    ;;
esac
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
export CCACHE_BASEDIR=$PWD
# Fixed build and revision stamps, so that the about card and the build version read the same
# on every run (they stay in the build's cache for later builds).
cmake --preset debug -DZT_FIXED_BUILD_STAMP="Build 2026-05-15 - 03:11:41" \
  -DZT_FIXED_REVISION_STAMP="Revision 44784" >/dev/null
cmake --build --preset debug -j2 --target zt-gallery zt-test-server zmm
gallery=build/debug/tools/gallery/zt-gallery
out=build/screenshots
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
page_timeout=${ZT_SHOT_TIMEOUT:-120}

themes=(Default Vuvida RQ Tovani ZelmoTarrowin ZelmoMediaManager Porvelt Vesmar)
with_texts=(yes-no close-confirmation inputs numbers password dropdown form-rows login-inputs
  purpose-buttons typed-numbers locale-text type-ahead fabs layout-controls)
# The shell's scenes, each one picture named after its page.
shell_scenes=(shell-one-tab shell-tabs shell-drawer-subpanel shell-drawer-icons shell-slideout
  shell-slideout-modal shell-unknown-app)

shot() { # file, then the gallery's options (a --timeout among them wins)
  local file=$1
  shift
  if ! "$gallery" --timeout "$page_timeout" "$@" --screenshot "$out/$file.png"; then
    echo "screenshots.sh: the picture $file failed (zt-gallery $*); stopping here" >&2
    exit 1
  fi
  echo "$out/$file.png"
}

# The program's window as it starts, over the loopback test server.
startup=(startup-login startup-login-edition startup-home startup-close-confirm)
server_out=$(mktemp)
server_log=$(mktemp)
server=""
trap 'kill "$server" 2>/dev/null || true; rm -f "$server_out" "$server_log"' EXIT
# Starts the loopback test server with these options: its pid in $server, its address (its first
# line) in $address. It waits as long as the server lives (a large folder takes a while to
# make); a server that ends first ends the script with its output.
start_server() {
  : >"$server_out"
  : >"$server_log"
  build/debug/tests/server/zt-test-server "$@" >"$server_out" 2>"$server_log" &
  server=$!
  local started=$SECONDS told=$SECONDS
  until [ "$(wc -l <"$server_out")" -ge 1 ]; do
    if ! kill -0 "$server" 2>/dev/null; then
      echo "screenshots.sh: zt-test-server $* ended before it gave its address; its output:" >&2
      cat "$server_out" "$server_log" >&2
      exit 1
    fi
    if [ $((SECONDS - told)) -ge 15 ]; then
      told=$SECONDS
      echo "screenshots.sh: waiting for zt-test-server $* ($((SECONDS - started)) s)" >&2
    fi
    sleep 0.2
  done
  address=$(head -n1 "$server_out")
}
# The program_shots part: the real zmm in Xvfb, driven by xdotool.
# shellcheck source=scripts/program_shots.sh
. scripts/program_shots.sh
if [ "$only_program" = yes ]; then
  program_shots
  exit 0
fi
start_server
export ZT_GALLERY_HOST=$address
for page in "${startup[@]}"; do
  theme=Porvelt # the edition of -c Porvelt and of the signed-in user
  [ "$page" = startup-login ] && theme=Default
  shot "$page" --page "$page" --theme "$theme" --mode light --locale en
done
# The sign-in page's desktop, as the program starts without a customer edition.
shot signin-desktop --page startup-login --theme Default --mode light --locale en
# "Program log" over the footer logo's card of the sign-in page.
shot signin-program-log-light --page signin-program-log --theme Default --mode light --locale en
# The sign-in dialog: each form in English, the first also in Dutch; the maintenance notice
# with the server switched into maintenance.
control() { # command, JSON body
  # Bounded too: adding the large folder takes minutes in the debug build on a loaded machine.
  curl -fsS --max-time 900 -X POST -H 'Content-Type: application/json' -d "$2" \
    "${ZT_GALLERY_HOST%/}/_control/$1" >/dev/null
}
for page in login login-create login-confirm-create login-reset login-confirm-reset login-failed; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
shot login-nl --page login --theme Default --mode light --locale nl
control maintenance '{"maintenance": true}'
shot login-maintenance --page login-maintenance --theme Porvelt --mode light --locale en
control maintenance '{"maintenance": false}'
kill "$server" 2>/dev/null || true
# Signed in as the demo tenant's accounts, and the customer picker of the demo root user, over
# a server of the demo tenant.
start_server --fixtures tests/server/fixtures/demo
export ZT_GALLERY_HOST=$address
# "Program log" over the footer logo's card, signed in as anna.
for mode in light dark; do
  shot "desktop-program-log-$mode" --page desktop-program-log --theme Default --mode "$mode" --locale en
done
for page in desktop-default-root desktop-default-user desktop-inactive-user desktop-customer-look \
  desktop-signed-in; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
shot customer-picker-open --page customer-picker-open --theme Default --mode light --locale en
# The customer editions installed as at sign-in: rq's store form with the pavement signs' fields
# hidden, then shown once the switch is ticked; Porvelt's dialogs in the customer's green.
for page in edition-rq-dna-hidden edition-rq-dna-shown; do
  shot "$page" --page "$page" --theme RQ --mode light --locale en
done
shot edition-porvelt-dialog-colours --page edition-porvelt-dialog-colours --theme Porvelt \
  --mode light --locale en
# Each edition's sign-in page (as -c gives it), home and drawer in the program's window; Porvelt's
# drawer collapsed, zelmo_tarrowin's home dark, rq's sign-in page 2000 wide, rq's abroad switch.
for edition in fandel-co rq porvelt tovani zelmo-tarrowin default; do
  shot "edition-$edition-login" --page "edition-$edition-login" --theme Default --mode light --locale en
  shot "edition-$edition-home" --page "edition-$edition-home" --theme Default --mode light --locale en
done
for edition in rq tovani zelmo-tarrowin default; do
  shot "edition-$edition-drawer" --page "edition-$edition-drawer" --theme Default --mode light \
    --locale en
done
shot edition-porvelt-compact --page edition-porvelt-compact --theme Default --mode light --locale en
shot edition-zelmo-tarrowin-dark --page edition-zelmo-tarrowin-home --theme Default --mode dark \
  --locale en
shot edition-rq-login-2000 --page edition-rq-login-2000 --theme Default --mode light --locale en
for locale in en nl; do
  shot "campaign-abroad-switch-$locale" --page campaign-abroad-switch --theme Default --mode light \
    --locale "$locale"
done
# The pick lists with the id-list fields and selectors signed in as anna, the definitions picker
# with a search typed, and the root user working for Porvelt with the debug user-groups picker.
for mode in light dark; do
  shot "pickers-$mode" --page pickers --theme Default --mode "$mode" --locale en
done
shot picker-metadata-definitions --page picker-metadata-definitions --theme Default --mode light \
  --locale en
shot desktop-debug-user-groups --page desktop-debug-user-groups --theme Default --mode light \
  --locale en
# The spreadsheet preview of "prijslijst.xlsx" signed in as anna, the empty "leeg.csv" in both
# languages, and the price list again with the server's row samples failing.
for mode in light dark; do
  shot "spreadsheet-preview-$mode" --page spreadsheet-preview --theme Default --mode "$mode" --locale en
done
for locale in en nl; do
  shot "spreadsheet-preview-empty-light-$locale" --page spreadsheet-preview-empty --theme Default \
    --mode light --locale "$locale"
done
control script '{"endpoint": "corvaneSpreadsheetProcessor", "method": "getRowSamples", "status": 500}'
shot spreadsheet-preview-failed-light-en --page spreadsheet-preview --theme Default --mode light \
  --locale en
control reset '{}'
# A file's metadata fields as anna sees them, and the list, shop and order-line layouts.
for mode in light dark; do
  for locale in en nl; do
    shot "metadata-view-$mode-$locale" --page metadata-view --theme Default --mode "$mode" \
      --locale "$locale"
  done
done
for mode in light dark; do
  shot "metadata-edit-$mode-en" --page metadata-edit --theme Default --mode "$mode" --locale en
done
shot metadata-edit-password-nl --page metadata-edit-password --theme Default --mode light \
  --locale nl
# The brand list field: its cards, editor and viewer (the editor light and dark, the cards in
# Dutch), a file's stock record in its nested form, and a campaign user's branch selectors.
for mode in light dark; do
  shot "brand-editor-$mode" --page brand-list --theme Default --mode "$mode" --locale en
done
shot brand-list-cards-nl --page brand-list --theme Default --mode light --locale nl
shot stock-editor-light --page stock-editor --theme Default --mode light --locale en
# An import definition's field card with a padding and a replace transformation, as anna.
shot import-field-card-light --page import-field-card --theme Default --mode light --locale en
shot dna-link-selectors-light --page dna-link-selectors --theme Default --mode light --locale en
# A store's order buttons of a campaign week, as Rq's sem, idle and while busy.
for mode in light dark; do
  shot "campaign-order-buttons-$mode" --page campaign-order-buttons --theme Default \
    --mode "$mode" --locale en
done
# The campaign's year pill, week strip and switch, and its week and order buttons, as Rq's rik.
for mode in light dark; do
  for page in campaign-selectors campaign-buttons; do
    shot "$page-$mode" --page "$page" --theme Default --mode "$mode" --locale en
  done
done
# The campaign's job dialogs as rik: the package create dialog (both languages, an existing
# week), the export before, during (the server's own records held back) and after, a silent
# report, the list upload (before, during and after its import: the pages hold the server's own
# lines back themselves) and the preparation of the orders.
shot campaign-week-create-en --page campaign-week-create --theme Default --mode light --locale en
shot campaign-week-create-nl --page campaign-week-create --theme Default --mode light --locale nl
shot campaign-week-create-exists --page campaign-week-create-exists --theme Default --mode light \
  --locale en
shot campaign-export-start --page campaign-export-start --theme Default --mode light --locale en
control campaignJobs '{"stepMs": 600000}'
for page in campaign-export-running campaign-export-done; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
control campaignJobs '{"stepMs": 20, "silent": ["createCampaignManagerProductionReport"]}'
shot campaign-job-silent --page campaign-job-silent --theme Default --mode light --locale en
control campaignJobs '{"silent": []}'
for page in campaign-upload-list campaign-upload-list-running campaign-upload-list-done; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
for page in campaign-upload-media campaign-copy-to-other campaign-sync-dry-run \
  campaign-sync-report; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
shot campaign-create-all-status --page campaign-create-all-status --theme Default --mode light \
  --locale en
# The date picker that the date editors open, its calendar in English.
shot date-picker-light --page date-picker --theme Default --mode light --locale en
for layout in list shop order-line; do
  shot "metadata-layout-$layout-light" --page "metadata-layout-$layout" --theme Default \
    --mode light --locale en
done
# A store record as tabs: in the record viewer (light, dark, its media tab), in edit mode
# without a media folder, and on its region's tab in Dutch.
for mode in light dark; do
  shot "desktop-dna-record-$mode" --page desktop-dna-record --theme Default --mode "$mode" \
    --locale en
done
shot desktop-dna-record-media --page desktop-dna-record-media --theme Default --mode light \
  --locale en
# The same store's brands in their section of the general tab.
shot desktop-dna-brands --page desktop-dna-record --theme Default --mode light --locale en \
  --size 1280x1100
shot desktop-types-record --page desktop-types-record --theme Default --mode light --locale en
# The same file tall enough for every field at once: the choices, JSON, workflow and key rows.
shot desktop-types-choices --page desktop-types-record --theme Default --mode light --locale en \
  --size 1280x2400
shot metadata-tabs-edit-light-en --page metadata-tabs-edit --theme Default --mode light --locale en
shot metadata-tabs-region-nl --page metadata-tabs-region --theme Default --mode light --locale nl
# The definition settings forms, signed in as anna: a text form whose bounds cross (also in
# Dutch), equal integer bounds in the dark theme, a workflow form without a workflow and the
# JSON property form with its "Value" row.
shot definition-forms-text-light --page definition-forms-text --theme Default --mode light \
  --locale en
shot definition-forms-text-light-nl --page definition-forms-text --theme Default --mode light \
  --locale nl
shot definition-forms-number-dark --page definition-forms-number --theme Default --mode dark \
  --locale en
shot definition-forms-workflow-light --page definition-forms-workflow --theme Default \
  --mode light --locale en
shot definition-forms-json-property-light --page definition-forms-json-property \
  --theme Default --mode light --locale en
# The combo-box form with its option cards (also dark), the production-type group with its
# reorder column, the order button form with its two definition rows and the stock item options.
shot definition-forms-options-light --page definition-forms-options --theme Default \
  --mode light --locale en
shot definition-forms-options-dark --page definition-forms-options --theme Default --mode dark \
  --locale en
shot definition-forms-group-light --page definition-forms-group --theme Default --mode light \
  --locale en
shot definition-forms-shop-light --page definition-forms-shop --theme Default --mode light \
  --locale en
shot definition-forms-stock-light --page definition-forms-stock --theme Default --mode light \
  --locale en
# The content viewers of the demo tenant's files, signed in as anna (code, XML and JSON also in
# the dark theme), the notice of a file over 10 MB, the content viewer application and the
# breadcrumb of a shop's branch folder.
for kind in txt code xml json html markdown image svg gif video font spreadsheet pdf too-large; do
  shot "desktop-viewer-$kind" --page "desktop-viewer-$kind" --theme Default --mode light --locale en
done
for kind in code xml json; do
  shot "desktop-viewer-$kind-dark" --page "desktop-viewer-$kind" --theme Default --mode dark \
    --locale en
done
for page in desktop-content-viewer-app desktop-breadcrumb-dna desktop-layout-pdf-viewer; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The record editors and viewers launched by tag over the demo tenant: the folder pair on
# Voorjaar 2027 signed in as anna (the editor also after Validate with an empty name), the
# unknown slideout, the user editor on bas and, signed in as root, the editor of Wendrik.
for page in desktop-folder-editor desktop-folder-editor-findings desktop-folder-viewer \
  desktop-unknown-slideout record-editor-user record-editor-customer; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The metadata-definition editor on "typeTextInput" signed in as anna, in English and Dutch.
shot record-editor-metadata-definition --page record-editor-metadata-definition \
  --theme Default --mode light --locale en --size 1280x1100
shot record-editor-metadata-definition-nl --page record-editor-metadata-definition \
  --theme Default --mode light --locale nl --size 1280x1100
# The import definition pair signed in as anna: a new definition's editor with its three sample
# fields, the editor of "Filialen import" with the transform menu of its "postcode" field, and
# the viewer of that definition.
for page in record-editor-import-definition record-editor-import-transform-menu \
  record-viewer-import-definition; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The batch record editor on five files of "Voorjaar 2027 oplagen" signed in as anna: one value
# for all, a value per file with two pasted rows, a pasted 20000 failing on its row alone, and
# the summary of a save with a failure.
for page in desktop-batch-editor desktop-batch-editor-unique desktop-batch-editor-findings \
  desktop-batch-editor-summary; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The connectors signed in as anna over Voorjaar 2027: the metadata connector on one file and
# the batch user-group connector on three with "campaign" picked.
for page in desktop-connector desktop-batch-connector; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The spreadsheet import signed in as anna on Voorjaar 2027: "Filialen" and two sheets
# uploaded, then the same after a dry run of both, with the log.
for page in desktop-spreadsheet-import desktop-spreadsheet-log; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The template replace signed in as anna on three files of Voorjaar 2027, the layout template
# "schapkaart.json" picked, every file to become a layout.
shot desktop-template-replace --page desktop-template-replace --theme Default --mode light \
  --locale en
# The PDF formatter signed in as anna: stepping through three layouts of Sjablonen with its bar
# and Cancel, and a run that ends naming "Kapot ontwerp.pdf", with Close.
for page in desktop-penrova-formatter desktop-penrova-formatter-failed; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The file pair signed in as anna: the editor on folder-voorjaar.pdf and on the blocks file
# etalage-blokken.pdf with its pages, the e-mail template editor, and the viewer on
# affiche-voorjaar.pdf as it opens and one version back.
for page in desktop-file-editor desktop-file-editor-previews desktop-file-editor-email \
  desktop-file-viewer desktop-file-viewer-history; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# Copying files signed in as anna: the target chosen, a run waiting at its first clash, the
# clash dialog (light and dark) and the summary.
for page in desktop-copy-to desktop-copy-progress desktop-copy-summary; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
for mode in light dark; do
  shot "desktop-overwrite-dialog-$mode" --page desktop-overwrite-dialog --theme Default \
    --mode "$mode" --locale en
done
# The Files application signed in as anna (bas for the read-only shop DNA) and the default
# scaffold's drawer of its roles.
for mode in light dark; do
  shot "desktop-files-$mode" --page desktop-files --theme Default --mode "$mode" --locale en
done
for page in desktop-files-tiles desktop-imagebank desktop-shop-dna desktop-shop-dna-region \
  desktop-shop-dna-readonly desktop-interim-drawer desktop-files-drawer; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The default scaffold's drawer signed in as the root user, its Management sub-menu open.
shot desktop-management-drawer --page desktop-management-drawer --theme Default --mode light \
  --locale en
# The administration lists as root acting for Porvelt: the user groups (light and dark, and
# with one group selected and the drawer open), the user settings with bas chosen in the picker,
# and the import definitions.
for mode in light dark; do
  shot "admin-user-groups-$mode" --page admin-user-groups --theme Default --mode "$mode" \
    --locale en
done
for page in admin-user-groups-drawer admin-user-settings admin-import-definitions; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The customers and the metadata definitions as root in the provider's own customer, one record
# selected and the drawer open; the admin tools as root: the greeting, and Update scripts under
# way; the fallback picture of a tag without a component.
for page in admin-customers admin-metadata-definitions admin-tools admin-tools-activation \
  unknown-app; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The chat room signed in as anna: bas enters and mentions her (the page asks /_control/chat).
for mode in light dark; do
  shot "chat-room-$mode" --page chat-room --theme Default --mode "$mode" --locale en
done
# The layout canvas over "Wobbler rond.pdf", its layout read as anna, its pictures the gallery's.
for page in layout-canvas layout-canvas-selected layout-canvas-zoom-400 layout-canvas-text-edit; do
  for mode in light dark; do
    shot "$page-$mode" --page "$page" --theme Default --mode "$mode" --locale en
  done
done
# The same canvas under Qt Test's mouse: a drag snapped, a turned element resized, the knob
# turned, a Shift-click, a page dragged over another.
for page in layout-drag-snap layout-resize-rotated layout-rotating layout-multi-selection \
  layout-page-drag; do
  for mode in light dark; do
    shot "$page-$mode" --page "$page" --theme Default --mode "$mode" --locale en
  done
done
# The layout property panel over "Wobbler rond.pdf" (as above), light, in en and nl.
for page in layout-panel-rectangle layout-panel-image layout-panel-page layout-panel-locked \
  layout-number-dialog layout-name-dialog; do
  for locale in en nl; do
    shot "$page-light-$locale" --page "$page" --theme Default --mode light --locale "$locale"
  done
done
# The layout toolbar over "Wobbler rond.pdf" (as above) in both modes and languages, and the
# colour controls with the Named and RAL popups.
for page in layout-fab-closed layout-fab-page layout-fab-element layout-fab-layers \
  layout-fab-text layout-question layout-color-sheet; do
  for mode in light dark; do
    for locale in en nl; do
      shot "$page-$mode-$locale" --page "$page" --theme Default --mode "$mode" --locale "$locale"
    done
  done
done
for page in color-controls color-popup-named color-popup-ral; do
  for mode in light dark; do
    shot "$page-$mode" --page "$page" --theme Default --mode "$mode" --locale en
  done
done
# The dashboard: rik's users and storage, root's card per other customer, and the week e-mail of
# Week 08 (as loaded in both languages, and with two shops ticked and the form).
for mode in light dark; do
  shot "dashboard-manager-$mode" --page dashboard-manager --theme Default --mode "$mode" --locale en
done
shot dashboard-root --page dashboard-root --theme Default --mode light --locale en
shot dashboard-logged-in-users --page dashboard-logged-in-users --theme Default --mode light \
  --locale en
for locale in en nl; do
  shot "dashboard-week-mail-$locale" --page dashboard-week-mail --theme Default --mode light \
    --locale "$locale"
done
shot dashboard-week-mail-selected --page dashboard-week-mail-selected --theme Default --mode light \
  --locale en
shot dashboard-status-cards --page dashboard-status-cards --theme Default --mode light --locale en
# The web shop: the catalogue as anna with the flyers selected, light and dark, and the finalize
# slideout as mark with his store's address.
for mode in light dark; do
  shot "desktop-shop-catalogue-$mode" --page shop-catalogue --theme Default --mode "$mode" \
    --locale nl
done
shot desktop-shop-finalize --page shop-finalize --theme Default --mode light --locale nl
# The webshop orders as root acting for Porvelt, light and dark, and an order's viewer (its
# second log open) and editor.
for mode in light dark; do
  shot "desktop-shop-orders-$mode" --page shop-orders --theme Default --mode "$mode" --locale nl
done
shot desktop-shop-order-viewer --page shop-order-viewer --theme Default --mode light --locale nl
shot desktop-shop-order-editor --page shop-order-editor --theme Default --mode light --locale nl
# The simple order processor as Tovani's tim: the form in English and Dutch, a PDF refused as
# emergency packages, the spreadsheet's preview, a run under way (the server leaves out the
# ready) and a finished one.
shot desktop-sop-form-en --page sop-form --theme Default --mode light --locale en
shot desktop-sop-form-nl --page sop-form --theme Default --mode light --locale nl
shot desktop-sop-not-spreadsheet --page sop-not-spreadsheet --theme Default --mode light --locale en
shot desktop-sop-preview --page sop-preview --theme Default --mode light --locale en
control simpleOrderProcessing '{"silent": true}'
shot desktop-sop-running --page sop-running --theme Default --mode light --locale en
control simpleOrderProcessing '{"silent": false}'
shot desktop-sop-done --page sop-done --theme Default --mode light --locale en
# The test workbench signed in as teun: every page it lists (later pages join without an
# edit), the text page dark too.
for page in $("$gallery" --list | cut -f1 | grep -E '^workbench-'); do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
shot workbench-md-text-input-dark --page workbench-md-text-input --theme Default --mode dark \
  --locale en
shot workbench-co-buttons-dark --page workbench-co-buttons --theme Default --mode dark --locale en
# The JSON import for "Projecten": before an upload, while the server counts (slowed down by the
# page), and after the run.
for page in json-import-idle json-import-running json-import-done; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The users list as anna: light and dark, the drawer over two users, the user-group filter
# with "campaign" ticked, and the user-template dialog in English and Dutch.
for mode in light dark; do
  shot "admin-users-$mode" --page admin-users --theme Default --mode "$mode" --locale en
done
for page in admin-users-drawer admin-users-group-filter; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
for locale in en nl; do
  shot "admin-user-template-dialog-$locale" --page admin-user-template-dialog --theme Default \
    --mode light --locale "$locale"
done
# The Files application in "Campagnes" with its help list open, signed in as anna.
shot desktop-help-dropdown --page desktop-help-dropdown --theme Default --mode light --locale en
# The large folder of 100,000 files, added to the running server for this one picture.
control large-folder '{"files": 100000}'
shot desktop-files-large --page desktop-files-large --theme Default --mode light --locale en \
  --timeout 900
control large-folder '{"files": 0}'
# The Files drawer's upload dialog into Voorjaar 2027 signed in as anna, the deleting progress and
# the delete questions.
for mode in light dark; do
  shot "desktop-files-upload-$mode" --page files-upload --theme Default --mode "$mode" --locale en
done
shot desktop-files-deleting --page files-deleting --theme Default --mode light --locale en
shot desktop-files-delete-confirm --page files-delete-confirm --theme Default --mode light \
  --locale en
shot desktop-files-recursive-confirm --page files-recursive-confirm --theme Default --mode light \
  --locale en
# The drawer's flows as anna taps them: the Import/Export panel, the file bas holds refused for
# deleting, the JSON export's toast, and in "Sjablonen" the Format that names the template bas
# holds (the template generator running with a consumer).
for page in desktop-drawer-import-export desktop-files-item-locked desktop-json-export; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
control generator '{"enabled": true, "consumers": 1}'
shot desktop-format-locked --page desktop-format-locked --theme Default --mode light --locale en
# The field dialog of the Files list (light and dark) and the save and load dialogs of its named
# field and filter sets, two of each stored for anna first; the workflow placeholder.
for mode in light dark; do
  shot "dialog-field-select-$mode" --page dialog-field-select --theme Default --mode "$mode" \
    --locale en
done
for page in dialog-field-select-save dialog-field-select-load dialog-filter-set-save \
  dialog-filter-set-load dialog-workflow-executor; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# spreadsheet and history export: the export dialogs of the Files list and the users' list.
for page in dialog-spreadsheet-export-files dialog-spreadsheet-export-users; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# user settings, DNA users and shop report: anna's own settings with a weak new password.
for locale in en nl; do
  shot "dialog-user-settings-$locale" --page dialog-user-settings --theme Default --mode light \
    --locale "$locale"
done
# DNA export and users: the history export of two stores while its job runs, and the users of
# store 1240.
for page in dialog-dna-history-export-busy dialog-dna-users-select; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# shop duplicates report: the report after a scan of the demo shop.
shot dialog-shop-duplicates-report --page dialog-shop-duplicates-report --theme Default \
  --mode light --locale en
# The list controls over Voorjaar 2027: paging, the search box finding "Café", the filter sheet.
for mode in light dark; do
  shot "list-paging-$mode" --page list-paging --theme Default --mode "$mode" --locale en
  for locale in en nl; do
    shot "list-filter-sheet-$mode-$locale" --page list-filter-sheet --theme Default \
      --mode "$mode" --locale "$locale"
  done
done
shot list-filter-simple-light --page list-filter-simple --theme Default --mode light --locale en
# The record cells beside the demo tenant's files, folders, users, shop tiles and open cart,
# signed in as anna.
for mode in light dark; do
  shot "record-cells-files-$mode" --page record-cells-files --theme Default --mode "$mode" --locale en
done
for page in record-cells-folders record-cells-users; do
  shot "$page-light" --page "$page" --theme Default --mode light --locale en
done
# The record list over Voorjaar 2027 signed in as anna: table, grid and file tiles light and
# dark, the shop tiles, and the empty folder Project 04.
for mode in light dark; do
  for view in table grid tiles; do
    shot "record-list-$view-$mode" --page "record-list-$view" --theme Porvelt --mode "$mode" \
      --locale en
  done
done
for page in record-list-shop record-list-empty; do
  shot "$page-light" --page "$page" --theme Porvelt --mode light --locale en
done
kill "$server" 2>/dev/null || true
# The record list over the 100,000 files of the server's large folder "Groot archief".
start_server --fixtures tests/server/fixtures/demo --large-folder 100000
export ZT_GALLERY_HOST=$address
# Its 100,000 files take minutes to list in the debug build on a loaded machine.
shot record-list-large-light --page record-list-large --theme Porvelt --mode light --locale en \
  --timeout 900
kill "$server" 2>/dev/null || true
unset ZT_GALLERY_HOST
# The upload controls (idle and hovered), the folder path and the storage bar, signed in as
# Porvelt's anna over a server of the demo tenant where Porvelt holds 400,000,000 bytes.
start_server --fixtures tests/server/fixtures/demo --storage-used 2:400000000
export ZT_GALLERY_HOST=$address
for mode in light dark; do
  shot "uploads-$mode" --page uploads --theme Default --mode "$mode" --locale en
  shot "storage-$mode" --page storage --theme Default --mode "$mode" --locale en
done
shot folder-path-light --page folder-path --theme Default --mode light --locale en
kill "$server" 2>/dev/null || true
unset ZT_GALLERY_HOST

# The program itself, as a user starts and drives it (scripts/program_shots.sh).
program_shots

# The error handler's popups: a cleaned server failure with its trace, a reconnect attempt.
shot popup-error --page popup-error --theme Default --mode light --locale en
shot popup-reconnect --page popup-reconnect --theme Default --mode light --locale en
# The footer parts with a long job's progress popup.
shot progress-popup --page progress-popup --theme Default --mode light --locale en
# The about card of the footer's logo.
shot about --page about --theme Default --mode light --locale en

# The filename composer: the default parts (light and dark by the loop below) in Dutch, field1's
# edit dialog, and every part active with the add box disabled.
shot filename-composer-nl --page filename-composer --theme Default --mode light --locale nl
shot filename-composer-edit --page filename-composer-edit --theme Default --mode light --locale en
shot filename-composer-all-active --page filename-composer-all-active --theme Default \
  --mode light --locale en

# The imposition forms (light and dark by the loop below): the headers in both languages, a
# sheet too large for ricoh, the marks off, a stored jetpress, the composer from the Other form.
for locale in en nl; do
  shot "imposition-headers-$locale" --page imposition-headers --theme Default --mode light \
    --locale "$locale"
done
for page in imposition-sheet-too-large imposition-marks-off imposition-device-jetpress \
  imposition-composer-dialog; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done
# The rich text (the editor in light and dark by the loop below): the toolbar in Dutch, the
# text outside editing, the size dialog with 200 typed.
shot rich-text-toolbar-nl --page rich-text-toolbar --theme Default --mode light --locale nl
shot rich-text-static --page rich-text-static --theme Default --mode light --locale en
shot rich-text-size-dialog --page rich-text-size-dialog --theme Default --mode light --locale en

# The one-purpose button family under each button style.
for style in filled outlined icon; do
  shot "gallery-buttons-$style" --page "buttons-$style" --theme Default --mode light --locale en
done

# Toasts: a saved file with its link, a message with its copy button.
for page in toast-file-saved toast-copy; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done

# The metric graph with its edge cases.
shot gallery-metric-graph --page metric-graph --theme Default --mode light --locale en
# The machine and queue metrics applications after two minutes of the server's samples.
for page in metrics-machine metrics-queue; do
  shot "$page" --page "$page" --theme Default --mode light --locale en
done

# The JSON editor: the tree with a key search, the text view with text that does not parse.
shot json-editor-tree-light --page json-editor-tree --theme Default --mode light --locale en
shot json-editor-text-error-dark --page json-editor-text-error --theme Default --mode dark \
  --locale en
start_server --fixtures tests/server/fixtures/demo
export ZT_GALLERY_HOST=$address
# The demo shop in the shop view with its live order fields, light and dark, over a server of
# their own: the other Files pages store anna's list settings, whose view type would win.
for mode in light dark; do
  shot "desktop-shop-tiles-$mode" --page desktop-shop-tiles --theme Default --mode "$mode" --locale en
done
for page in record-cells-shop shop-cart-lines; do
  shot "$page-light" --page "$page" --theme Default --mode light --locale en
done
# Three of "Flyer A5" ordered from the shop tiles, with the toast; after the cart lines, since
# it adds one to anna's cart.
shot desktop-shop-added --page desktop-shop-added --theme Default --mode light --locale en
# The trunk order form of "Starterspakket" with "Drukwerk" open, light and dark.
for mode in light dark; do
  shot "desktop-trunk-form-$mode" --page desktop-trunk-form --theme Default --mode "$mode" --locale en
done
kill "$server" 2>/dev/null || true
# The selection dialogs: a file signed in as anna (light, dark), a folder inside Huisstijl, and
# several DNA stores in Dutch signed in as bas, who sees only the Noord stores.
start_server --fixtures tests/server/fixtures/demo
export ZT_GALLERY_HOST=$address
for mode in light dark; do
  shot "select-file-$mode" --page select-file --theme Default --mode "$mode" --locale en
done
shot select-folder-light --page select-folder --theme Default --mode light --locale en
shot select-dna-several-nl --page select-dna --theme Default --mode light --locale nl
kill "$server" 2>/dev/null || true
unset ZT_GALLERY_HOST

# Every other page in light and dark; those that sign in were shot above, over their servers.
pages=$("$gallery" --list | cut -f1 | grep -vE '^(startup|desktop|signin|metadata|list|record-list)-' |
  grep -vxE 'login|login-(create|confirm-create|reset|confirm-reset|failed|maintenance)' |
  grep -vxE 'customer-picker-open|progress-popup|buttons-(filled|outlined|icon)|metric-graph' |
  grep -vxE 'metrics-(machine|queue)' |
  grep -vxE 'json-editor-(tree|text-error)' |
  grep -vxE 'select-(file|folder|dna)|pickers|picker-metadata-definitions' |
  grep -vxE 'toast-(file-saved|copy)|popup-(error|reconnect)|about|spreadsheet-preview(-empty)?|uploads|folder-path|storage' |
  grep -vxE 'files-upload|record-cells-(files|folders|users|shop)|shop-cart-lines|date-picker' |
  grep -vxE 'brand-list|stock-editor|dna-link-selectors|definition-forms-.*|record-editor-(user|customer|metadata-definition(-duplicate)?)' |
  grep -vxE 'campaign-order-buttons' |
  grep -vxE 'campaign-(selectors|buttons)' |
  grep -vxE 'record-editor-import-(definition|transform-menu)|record-viewer-import-definition' |
  grep -vxE 'dialog-(field-select(-save|-load)?|filter-set-(save|load)|workflow-executor)' |
  grep -vxE 'dialog-spreadsheet-export-(files|users)' |
  grep -vxE 'dialog-user-settings' |
  grep -vxE 'dialog-dna-(history-export-busy|users-select)' |
  grep -vxE 'dialog-shop-duplicates-report' |
  grep -vxE 'import-field-card' |
  grep -vxE 'admin-(user-groups(-drawer)?|user-settings|import-definitions|tools(-activation)?)' |
  grep -vxE 'admin-(customers|metadata-definitions)' |
  grep -vxE 'admin-users(-drawer|-group-filter)?|admin-user-template-dialog' |
  grep -vxE 'json-import-(idle|running|done)' |
  grep -vxE 'unknown-app' |
  grep -vxE 'chat-room' |
  grep -vxE 'layout-canvas(-selected|-zoom-400|-text-edit)?' |
  grep -vxE 'layout-(drag-snap|resize-rotated|rotating|multi-selection|page-drag)' |
  grep -vxE 'layout-(panel-(rectangle|image|page|locked)|number-dialog|name-dialog)' |
  grep -vxE 'dashboard-(manager|root|week-mail(-selected)?)' |
  grep -vxE 'dashboard-(manager|root|logged-in-users|week-mail(-selected)?)' |
  grep -vxE 'shop-(catalogue|finalize)' |
  grep -vE '^workbench-' |
  grep -vxE 'filename-composer-(edit|all-active)' |
  grep -vxE 'imposition-(headers|sheet-too-large|marks-off|device-jetpress|composer-dialog)' |
  grep -vxE 'rich-text-(toolbar|static|size-dialog)')
for page in $pages; do
  if [[ " ${shell_scenes[*]} " == *" $page "* ]]; then
    shot "$page" --page "$page"
    continue
  fi
  for mode in light dark; do
    if [ "$page" = themes ]; then
      for theme in "${themes[@]}"; do
        shot "themes-$theme-$mode" --page themes --theme "$theme" --mode "$mode"
      done
    elif [[ " ${with_texts[*]} " == *" $page "* ]]; then
      for locale in en nl; do
        shot "$page-$mode-$locale" --page "$page" --mode "$mode" --locale "$locale"
      done
    else
      shot "$page-$mode" --page "$page" --mode "$mode"
    fi
  done
done
