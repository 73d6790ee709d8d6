#pragma once

#include "application/applications/test_workbench/zt_test_pages.h"
#include "pkg_core/logging.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace zt {

class ZTFormField;
class ZTFormFieldModel;
class ZTTestMetadataPageState;
struct ZTTestMetadataPageSpec;
struct ZTTestRowChange;

// One metadata page: its rows of editors and viewers beside the definition form, over the
// page's state. A row's component is made over a fresh dummy record and test definition each
// time the state says so; a kept editor is handed its model's value instead. Components come
// from the constructors the registry uses; a type without them or a constructor that throws
// shows the placeholder, which is logged. Nothing is stored.
class ZTTestMetadataPage final : public QWidget
{
    Q_OBJECT
public:
    ZT_DECLARE_LOGGER("ZTTestMetadataPage")

    static constexpr int kSpacing = 20;
    static constexpr int kFormMargin = 20;
    static constexpr int kBrandListWidth = 300;
    static constexpr int kBrandListHeight = 600;
    static constexpr int kBrandListItemHeight = 160;

    ZTTestMetadataPage(const ZTTestMetadataPageSpec &spec, const ZTTestAppServices &services,
                       QWidget *parent = nullptr);
    ~ZTTestMetadataPage() override;

    ZTTestMetadataPageState *state() const { return m_state; }
    // The component a row shows now (editor, viewer, placeholder or text).
    QWidget *component(int row) const;
    QWidget *form() const { return m_form; }
    // The form's row model: the page's, narrowed by the box's margins where the page's entry
    // sets narrowForm.
    ZTFormFieldModel *formModel() const { return m_formModel.get(); }
    QWidget *brandList() const { return m_brandList; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Row
    {
        ZTFormField *field = nullptr;
        QPointer<QWidget> component;
    };

    void buildForm(QWidget *box);
    void makeRow(int row);
    QWidget *makeComponent(int row);
    void handValue(int row);
    void remakeBrandList();
    void ON_RowsChanged(const ZTTestRowChange &change);

    const ZTTestMetadataPageSpec &m_spec;
    ZTTestAppServices m_services;
    Logger &m_pageLogger;
    ZTTestMetadataPageState *m_state = nullptr;
    QList<Row> m_rows;
    QWidget *m_form = nullptr;
    std::shared_ptr<ZTFormFieldModel> m_formModel;
    QVBoxLayout *m_brandListHolder = nullptr;
    QPointer<QWidget> m_brandList;
};

} // namespace zt
