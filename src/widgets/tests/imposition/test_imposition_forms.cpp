// The imposition forms and headers offscreen, over one parameters model: the sheet's quiet
// time and orientation, the spins' bounds, the marks' flag rows and line lists, the device list,
// the composer button, and a language switch.
#include "widgets/imposition/zt_filename_composer_button.h"
#include "widgets/imposition/zt_imposition_distribution_forms.h"
#include "widgets/imposition/zt_imposition_headers.h"
#include "widgets/imposition/zt_imposition_marks_forms.h"
#include "widgets/imposition/zt_imposition_other_forms.h"
#include "widgets/imposition/zt_imposition_size_forms.h"

#include "widgets/form/zt_corvane_form_field.h"
#include "widgets/form/zt_input_error.h"
#include "widgets/inputs/zt_numeric_inputs.h"

#include "pkg_filename_composer_material/zt_filename_composer_dialog.h"
#include "pkg_filename_composer_material/zt_filename_composer_result_preview.h"
#include "pkg_widgets/common/zt_buttons.h"
#include "pkg_widgets/common/zt_choices.h"
#include "pkg_widgets/common/zt_disabled.h"
#include "pkg_widgets/common/zt_label.h"
#include "pkg_widgets/common/zt_text.h"
#include "pkg_widgets/icons/zt_icon.h"
#include "pkg_widgets/icons/zt_layout_icons.h"
#include "pkg_widgets/input/zt_number_step_button.h"
#include "pkg_widgets/input/zt_text_input.h"
#include "pkg_widgets/input/zt_touch_spin.h"
#include "zt_until.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace zt;
using namespace std::chrono_literals;

namespace imposition_forms_test {

using Model = ZTImpositionParametersModel;
namespace I = ZTLayoutIcons;

std::shared_ptr<Model> read(const char *json)
{
    return Model::fromJsonObject(JsonObjectV2::fromJsonString(QString::fromUtf8(json)));
}

// A shown window that the forms fill, one under the other.
struct Window
{
    Window()
    {
        widget.resize(700, 900);
        new QVBoxLayout(&widget);
        widget.show();
    }
    // Shown and laid out at once, so that a click lands where the control is drawn.
    template <class W>
    W *add(W *form)
    {
        widget.layout()->addWidget(form);
        form->show();
        widget.layout()->activate();
        return form;
    }
    QWidget widget;
};

// Every value the model holds after each of its notifications.
struct History
{
    History(Model &model, std::function<QString()> read)
    {
        QObject::connect(&model, &ZTChangeNotifier::changed, &model,
                         [this, read = std::move(read)] { values << read(); });
    }
    QStringList values;
};

void typeInto(ZTTypedNumberInput *input, const QString &text)
{
    QLineEdit *line = input->input()->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    for (const QChar c : text)
        QTest::keyClicks(line, QString(c));
}

void press(ZTImpositionValueButton *button)
{
    QTest::mouseClick(button->button(), Qt::LeftButton);
}

std::optional<QString> message(ZTCorvaneFormField *row)
{
    return row->messageBox() ? std::optional(row->messageBox()->message()) : std::nullopt;
}

// The client's text language for one test.
class TestLocale
{
public:
    explicit TestLocale(QLocale::Language language) { QLocale::setDefault(QLocale(language)); }
    ~TestLocale() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace imposition_forms_test

using namespace imposition_forms_test;

TEST(ImpositionSizeForms, TypingStoresOnceAfterTheQuietTime)
{
    TestLocale english(QLocale::English);
    const auto model = read(R"({"sheet-width":100})");
    Window window;
    auto *form = window.add(new ZTImpositionSheetForm(model.get()));
    History widths(*model, [&] { return model->sheetWidth().text(); });
    EXPECT_EQ(form->widthInput()->text(), u"100");
    EXPECT_EQ(form->widthInput()->objectName(), u"width");

    typeInto(form->widthInput(), u"210"_qs); // "2", "21", "210"
    EXPECT_TRUE(form->isPending());
    EXPECT_TRUE(widths.values.isEmpty()) << "nothing before the quiet time";
    ASSERT_TRUE(waitUntil([&] { return !widths.values.isEmpty(); }));
    EXPECT_FALSE(form->isPending()) << "nothing more to come";
    EXPECT_EQ(widths.values, QStringList{"210"}) << "one store, of the last text";

    // Closing within the quiet time runs nothing, nor does a disposed form: a later store of
    // the same quiet time, due after theirs, shows that theirs never came.
    auto *closed = window.add(new ZTImpositionSheetForm(model.get(), nullptr, 1ms));
    typeInto(closed->widthInput(), u"250"_qs);
    delete closed;
    auto *page = window.add(new ZTImpositionPageForm(model.get(), nullptr, 1ms));
    typeInto(page->heightInput(), u"99.5"_qs);
    page->dispose();
    EXPECT_FALSE(page->isPending());
    auto *witness = window.add(new ZTImpositionSheetForm(model.get(), nullptr, 1ms));
    typeInto(witness->heightInput(), u"400"_qs);
    ASSERT_TRUE(waitUntil([&] { return model->sheetHeight().text() == u"400"; }));
    EXPECT_EQ(model->sheetWidth().text(), u"210");
    EXPECT_EQ(model->pageHeight().text(), u"148.0");
}

TEST(ImpositionSizeForms, ANewOrientationResetsBothInputsAndTheRowShowsTheFinding)
{
    TestLocale english(QLocale::English);
    const auto model = read(R"({"output-device":"ricoh"})");
    Window window;
    auto *form = window.add(new ZTImpositionSheetForm(model.get(), nullptr, 1ms));
    ZTImpositionSheetHeader *header = window.add(new ZTImpositionSheetHeader(model.get()));

    typeInto(form->widthInput(), u"500"_qs);
    ASSERT_TRUE(waitUntil([&] { return model->sheetPosition() == u"landscape"; }));
    EXPECT_EQ(message(form->widthRow()), u"Sheet width too large (<= 350)"_qs);
    EXPECT_EQ(message(form->heightRow()), std::nullopt);
    EXPECT_EQ(header->itemIcon(2)->icon(), I::positionLandscape);
    EXPECT_EQ(header->tooltipText(0), u"Sheet width: 500mm");
    EXPECT_EQ(form->positionButton()->text(), u"landscape");

    // A focused input keeps its typed text while other values change...
    QLineEdit *height = form->heightInput()->input()->lineEdit();
    height->setFocus();
    height->clear();
    model->setBleed(ZTImpositionNumber::integer(5));
    EXPECT_EQ(form->heightInput()->text(), QString());
    // ...and a click on the orientation shows the stored sizes in both.
    press(form->positionButton());
    EXPECT_EQ(model->sheetPosition(), u"portrait");
    EXPECT_EQ(form->widthInput()->text(), u"297");
    EXPECT_EQ(form->heightInput()->text(), u"500");
    EXPECT_EQ(message(form->widthRow()), u"Sheet width too large (<= 350)"_qs)
        << "until the width is edited again";
}

TEST(ImpositionDistributionForms, SpinsStopAtTheirBoundsAndTheGutterStoresText)
{
    TestLocale english(QLocale::English);
    const auto model = read(R"({"bleed":3.5,"columns":254,"vertical-interspace":"wide"})");
    Window window;
    auto *form = window.add(new ZTImpositionDistributionForm(model.get()));
    auto *fitbox = window.add(new ZTImpositionFitboxForm(model.get()));
    auto *header = window.add(new ZTImpositionDistributionHeader(model.get()));

    // A decimal shows rounded, a text that is no number as 0; showing stores nothing.
    EXPECT_EQ(form->bleed()->spin()->value(), 4);
    EXPECT_EQ(form->gutterY()->spin()->value(), 0);
    EXPECT_EQ(model->bleed().text(), u"3.5");
    EXPECT_EQ(model->verticalInterspace(), u"wide");

    QTest::mouseClick(form->gridX()->spin()->addButton(), Qt::LeftButton);
    EXPECT_EQ(model->columns().text(), u"255");
    EXPECT_TRUE(form->gridX()->spin()->addBtnDisabled());
    EXPECT_EQ(model->name(), u"105x148");
    model->setBleed(ZTImpositionNumber::integer(0));
    EXPECT_TRUE(form->bleed()->spin()->minusBtnDisabled());
    EXPECT_FALSE(form->bleed()->spin()->addBtnDisabled());

    QTest::mouseClick(form->gutterX()->spin()->addButton(), Qt::LeftButton);
    EXPECT_EQ(model->horizontalInterspace(), u"1");
    EXPECT_TRUE(model->toJsonText().contains(u"\"horizontal-interspace\":\"1\""_qs));
    EXPECT_EQ(header->tooltipText(4), u"Gutters H: 1mm");

    // The stored value comes back after a step elsewhere (an undo, another view).
    model->setColumns(ZTImpositionNumber::integer(7));
    EXPECT_EQ(form->gridX()->spin()->value(), 7);

    EXPECT_TRUE(form->horizontalAnchorButton()->button()->isDisabledButton());
    EXPECT_TRUE(fitbox->rotation()->spin()->minusBtnDisabled());
    EXPECT_TRUE(fitbox->rotation()->spin()->addBtnDisabled());

    press(form->verticalAnchorButton());
    EXPECT_EQ(model->verticalAnchor(), u"bottom");
    EXPECT_EQ(header->itemIcon(1)->icon(), I::impositionCenterBottom);
    press(form->verticalAnchorButton());
    EXPECT_EQ(model->verticalAnchor(), u"center");
    EXPECT_EQ(header->itemIcon(1)->icon(), I::impositionCenterCenter);
    press(fitbox->orientationButton());
    EXPECT_EQ(fitbox->orientationButton()->icon(), I::orientateEast);
}

TEST(ImpositionMarksForms, FlagRowsKeepTheirValuesAndTheListsStoreWhatTheyShow)
{
    TestLocale english(QLocale::English);
    Model model;
    Window window;
    auto *form = window.add(new ZTImpositionMarksForm(&model));
    auto *header = window.add(new ZTImpositionMarksHeader(&model));
    EXPECT_EQ(form->lengthInput()->text(), u"3");
    EXPECT_EQ(form->weightInput()->text(), u"0.2");
    EXPECT_EQ(form->lengthRow()->label()->shownText(), u"\u2022\u2003Length (mm)");
    EXPECT_EQ(header->itemText(0)->text(), u"3⨉0.2");

    QTest::mouseClick(form->cropmarks()->button(), Qt::LeftButton);
    EXPECT_FALSE(model.cropmarksAdd());
    EXPECT_TRUE(form->lengthRow()->isHidden());
    EXPECT_TRUE(form->weightRow()->isHidden());
    EXPECT_EQ(header->itemIcon(0)->icon(), I::cropmarksOff);
    EXPECT_EQ(header->tooltipText(0), u"No crop marks");
    QTest::mouseClick(form->cropmarks()->button(), Qt::LeftButton);
    EXPECT_FALSE(form->lengthRow()->isHidden());
    EXPECT_EQ(form->lengthInput()->text(), u"3");
    EXPECT_EQ(form->weightInput()->text(), u"0.2");

    EXPECT_EQ(form->sluglinesRow()->dividerLines(), ZTFormFieldDividerLines::topOnly);
    QTest::mouseClick(form->sluglines()->button(), Qt::LeftButton);
    EXPECT_TRUE(form->locationRow()->isHidden());
    EXPECT_EQ(form->sluglinesRow()->dividerLines(), ZTFormFieldDividerLines::both);
    EXPECT_EQ(header->itemIcon(1)->icon(), I::locationLightNone);

    // A typed weight is stored at once, as a decimal.
    typeInto(form->weightInput(), u"0.5"_qs);
    EXPECT_EQ(model.cropmarksWidth().text(), u"0.5");

    int notified = 0;
    QObject::connect(&model, &ZTChangeNotifier::changed, &model, [&] { ++notified; });
    QLineEdit *entry = form->horizontalLines()->input()->input()->lineEdit();
    for (const char *line : {"50", "20", "20"}) {
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, QString::fromLatin1(line));
        QTest::keyClick(entry, Qt::Key_Return);
    }
    EXPECT_EQ(model.horizontalLines(), (QList<double>{20.0, 50.0}));
    EXPECT_EQ(notified, 2) << "the duplicate stores nothing";
    EXPECT_TRUE(model.toJsonText().contains(u"\"horizontal-lines\":[20.0,50.0]"_qs));
    model.setVerticalLines({7, 3});
    EXPECT_EQ(form->verticalLines()->values(), (QList<double>{3, 7}));
}

TEST(ImpositionOtherForms, JetpressIsNotOfferedAndAStoredOneLocksTheList)
{
    Model model;
    Window window;
    auto *form = window.add(new ZTImpositionOutputDeviceForm(&model));
    auto *header = window.add(new ZTImpositionOutputDeviceHeader(&model));
    EXPECT_TRUE(form->radio(0)->isChecked());
    EXPECT_FALSE(form->radio(1)->isEnabled());
    EXPECT_FALSE(form->isLocked());
    EXPECT_EQ(header->itemText(0)->text(), u"nexpress");

    QTest::mouseClick(form->radio(2), Qt::LeftButton);
    EXPECT_EQ(model.outputDevice(), u"ricoh");
    EXPECT_EQ(header->itemText(0)->text(), u"ricoh");

    const auto jetpress = read(R"({"output-device":"Jetpress"})");
    auto *locked = window.add(new ZTImpositionOutputDeviceForm(jetpress.get()));
    EXPECT_TRUE(locked->isLocked());
    EXPECT_TRUE(locked->list()->isDimming());
    EXPECT_TRUE(locked->radio(1)->isChecked());
    QTest::mouseClick(locked->radio(3), Qt::LeftButton);
    EXPECT_EQ(jetpress->outputDevice(), u"jetpress") << "the greyed list ignores the press";

    // A device outside the list: nothing selected, the list still usable.
    const auto other = read(R"({"output-device":"xerox"})");
    auto *unknown = window.add(new ZTImpositionOutputDeviceForm(other.get()));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(unknown->radio(i)->isChecked()) << i;
    EXPECT_FALSE(unknown->isLocked());
    QTest::mouseClick(unknown->radio(3), Qt::LeftButton);
    EXPECT_EQ(other->outputDevice(), u"grootformaat");
}

TEST(ImpositionOtherForms, TheComposerCountsConfirmationsAndMergesThem)
{
    using Type = ZTFilenameComposerPartType;
    Model model;
    ZTFilenameComposerModel composer;
    int notified = 0;
    QObject::connect(&composer, &ZTChangeNotifier::changed, &composer, [&] { ++notified; });
    Window window;
    auto *form = window.add(new ZTImpositionOtherForm(&model, &composer));
    // The form's own button closes after its default delay; this one after 1 ms.
    auto *button = window.add(new ZTFilenameComposerButton(&composer, nullptr, 1ms));
    EXPECT_EQ(form->preview()->trailing(), form->composerButton());

    const auto open = [&] {
        QTest::mouseClick(button->button(), Qt::LeftButton);
        ZTFilenameComposerDialog *dialog = nullptr;
        waitUntil([&] { return (dialog = window.widget.findChild<ZTFilenameComposerDialog *>()); });
        return dialog;
    };
    const auto closed = [&] {
        return waitUntil([&] { return !window.widget.findChild<ZTFilenameComposerDialog *>(); });
    };

    ZTFilenameComposerDialog *first = open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->model()->getItemData(Type::sequence).data(), u"0000");
    EXPECT_EQ(first->model()->getItemData(Type::common_marker).data(), u"Algemeen pakket");
    first->model()->addItem(Type::field1);
    QTest::mouseClick(first->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    EXPECT_EQ(button->confirmed(), 0);
    EXPECT_EQ(notified, 0) << "a cancel leaves the composition";
    EXPECT_FALSE(composer.selectedPartTypes().contains(Type::field1));

    ZTFilenameComposerDialog *second = open();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->model()->getItemData(Type::sequence).data(), u"0000");
    second->model()->addItem(Type::field1);
    QTest::mouseClick(second->okButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return button->confirmed() == 1; }));
    EXPECT_GT(notified, 0);
    EXPECT_TRUE(composer.selectedPartTypes().contains(Type::field1));
    EXPECT_EQ(composer.getItemData(Type::sequence).data(), u"0000");
    ASSERT_TRUE(closed());

    ZTFilenameComposerDialog *third = open();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->model()->getItemData(Type::sequence).data(), u"0001");
    QTest::mouseClick(third->cancelButton(), Qt::LeftButton);
    ASSERT_TRUE(closed());
    EXPECT_EQ(button->confirmed(), 1);
}

TEST(ImpositionOtherForms, OffsetsAndPageBoxesFollowTheModel)
{
    Model model;
    Window window;
    auto *form = window.add(new ZTImpositionOtherForm(&model, nullptr));
    auto *header = window.add(new ZTImpositionOtherHeader(&model));
    EXPECT_FALSE(header->itemShown(0));
    model.setOffsetX(ZTImpositionNumber::integer(-255));
    EXPECT_TRUE(form->offsetX()->spin()->minusBtnDisabled());
    EXPECT_TRUE(header->itemShown(0));
    EXPECT_TRUE(header->tooltip(0)->isVisibleTo(header));
    EXPECT_EQ(header->itemText(0)->text(), u"-255");
    QTest::mouseClick(form->offsetY()->spin()->addButton(), Qt::LeftButton);
    EXPECT_EQ(model.offsetY().text(), u"1");
    model.setOffsetX(ZTImpositionNumber::decimal(0.0));
    EXPECT_FALSE(header->tooltip(0)->isVisibleTo(header)) << "0.0 counts as 0";

    EXPECT_EQ(header->itemIcon(2)->icon(), I::pageboxesNo);
    QTest::mouseClick(form->properPageboxes()->button(), Qt::LeftButton);
    EXPECT_TRUE(model.properPageboxes());
    EXPECT_EQ(header->itemIcon(2)->icon(), I::pageboxes);
}

TEST(ImpositionHeaders, ALanguageSwitchOnlyRetranslates)
{
    TestLocale english(QLocale::English);
    const auto model = read(R"({"flow-start":"<b>"})");
    int notified = 0;
    QObject::connect(model.get(), &ZTChangeNotifier::changed, model.get(), [&] { ++notified; });
    Window window;
    auto *form = window.add(new ZTImpositionSheetForm(model.get()));
    auto *header = window.add(new ZTImpositionSheetHeader(model.get()));
    auto *flow = window.add(new ZTImpositionFlowHeader(model.get()));
    ZTTypedNumberInput *width = form->widthInput();
    ZTIconButton *position = form->positionButton()->button();
    EXPECT_EQ(form->widthRow()->label()->shownText(), u"Width (mm)");
    EXPECT_EQ(header->title(), u"Sheet");
    EXPECT_EQ(flow->itemText(0)->text(), u"<b>") << "a stored text stays text";
    EXPECT_EQ(flow->itemIcon(0)->icon(), ZTImpositionFormRules::neutralIcon());

    TestLocale dutch(QLocale::Dutch);
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->widthRow()->label()->shownText(), u"Breedte (mm)");
    EXPECT_EQ(header->title(), u"Drukvel");
    EXPECT_EQ(header->tooltipText(0), u"Drukvel breedte: 210mm");
    EXPECT_EQ(flow->tooltipText(0), u"Start: <b>");
    EXPECT_EQ(form->widthInput(), width);
    EXPECT_EQ(form->positionButton()->button(), position) << "nothing made anew";
    EXPECT_EQ(width->text(), u"210");
    EXPECT_EQ(notified, 0);
}
