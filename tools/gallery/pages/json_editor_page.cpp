// The JSON editor: the tree with a key search under way, and the text view holding text that
// does not parse (its frame red).
#include "gallery/gallery_page.h"

#include "pkg_widgets/json/zt_json_editor.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

namespace json_editor_page {

using namespace zt;

// Shows one JSON editor in two states, both starting from the document below, and registers each
// as a gallery page. A builder sets the editor in a margin of 20 and brings it to its state
// through its own widgets, with the delay concerned set to zero. The page's ready check then finds
// that editor again among the page's children and stays false until the outcome is there: a
// current search match, or an error.
const QString kJson = QStringLiteral(
    R"({"name":"Porvelt Centrum","address":{"street":"Marktplein 4","city":"Noord",)"
    R"("postcode":"1234 AB"},"open":true,"shelves":[{"name":"Brood","metres":4.5},)"
    R"({"name":"Zuivel","metres":6}],"manager":{"firstname":"Anna","lastname":"de Vries"},)"
    R"("code":1040})");

QWidget *buildTree(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *editor = new ZTJsonEditor({.json = kJson, .searchDelay = std::chrono::milliseconds(0)});
    layout->addWidget(editor);
    editor->expandAll();
    // Comes after expandAll(), which would open this branch again.
    editor->treeView()->collapse(
        editor->model()->indexOf({ZTJsonTreeModel::kRootKey, QStringLiteral("manager")}));
    editor->searchField()->setText(QStringLiteral("name"));
    // QLineEdit emits textEdited for typing but not for setText(), so the signal is sent by hand
    // to make the change count as a user's edit.
    Q_EMIT editor->searchField()->textEdited(editor->searchField()->text());
    return page;
}

QWidget *buildTextError(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    auto *editor = new ZTJsonEditor({.json = kJson, .changeDelay = std::chrono::milliseconds(0)});
    layout->addWidget(editor);
    editor->setEditor(ZTJsonEditors::text);
    // Breaks off inside `true` and has no closing brace, so it is not valid JSON.
    editor->textEdit()->setPlainText(QStringLiteral("{\n  \"name\": \"Porvelt Centrum\",\n  "
                                                    "\"code\": 1040,\n  \"open\": tru\n"));
    return page;
}

const gallery::PageRegistration treeRegistration{
    {.name = QStringLiteral("json-editor-tree"),
     .title = QStringLiteral("JSON editor: tree and search"),
     .build = &buildTree,
     .size = {760, 520},
     .ready = [](QWidget *page) {
         auto *editor = page->findChild<ZTJsonEditor *>();
         return editor && editor->currentMatch().has_value();
     }}};

const gallery::PageRegistration textErrorRegistration{
    {.name = QStringLiteral("json-editor-text-error"),
     .title = QStringLiteral("JSON editor: text that does not parse"),
     .build = &buildTextError,
     .size = {760, 360},
     .ready = [](QWidget *page) {
         auto *editor = page->findChild<ZTJsonEditor *>();
         return editor && editor->hasError();
     }}};

} // namespace json_editor_page
