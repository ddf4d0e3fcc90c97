// Translation: languages 1 to 3, per-screen tables, empty texts keep the Portuguese.
#include "platform/ui/LangDispatcher.h"

#include "platform/ui/Controls.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menu.h"

#include <gtest/gtest.h>

namespace vexor::ui {
namespace {

// Checks that captions, hints, messages and dialog texts follow the active language, and that a
// missing translation falls back to Portuguese. A LangComponent ties a form to this table and to a
// dispatcher; setActiveLanguage then rewrites the texts of the bound forms at once, while GetText
// looks up a message on request. Rows are found by item and kind together, so B_Novo can have both
// a caption and a hint, and an empty item stands for the form itself. Dialog texts live outside
// the forms in shared state, which the fixture saves and restores.
constexpr LangText kTexts[] = {
//   item        what          Portuguese                                      Spanish                       English
    {"",         Caption,      {"Relatorio",                                   "Reporte",                    "Report"}},
    {"B_Novo",   Caption,      {"&Novo",                                       "&Nuevo",                     "&New"}},
    {"B_Grava",  Caption,      {"&Grava"}},
    {"B_Novo",   Hint,         {"Gravar e inserir um registro"}},
    {"Novo1",    Caption,      {"&Novo",                                       "&Nuevo",                     "&New"}},
    {"IDS_0",    String,       {"Deseja excluir registro?",                    "Desea borrar el registro?",  "Do you delete record?"}},
    {"IDS_1",    String,       {"Dados alterados. Deseja gravar o registro?",  "",                           "Do you save record?"}},
    {"Yes",      DialogText,   {"&Sim",                                        "&Si",                        "&Yes"}},
    {"Warning",  DialogText,   {"Advertência",                                 "",                           "Warning"}},
};

class TF_Translated : public Form {
public:
    explicit TF_Translated(LangDispatcher *dispatcher)
    {
        setWindowTitle(QStringLiteral("Relatorio"));
        B_Novo = new SpeedButton(this);
        B_Novo->setObjectName(QStringLiteral("B_Novo"));
        B_Novo->setText(QStringLiteral("&Novo"));
        B_Grava = new SpeedButton(this);
        B_Grava->setObjectName(QStringLiteral("B_Grava"));
        B_Grava->setText(QStringLiteral("&Grava"));
        auto *menu = new PopupMenu(this);
        Novo1 = menu->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"));
        // Built last, because a dispatcher already set to another language is applied in this call
        // and the named controls must exist by then. The object names are what tie them to the
        // table rows.
        siLang = new LangComponent(this, kTexts, dispatcher, QStringLiteral("siLang_F_Translated"));
    }
    SpeedButton *B_Novo, *B_Grava;
    MenuItem *Novo1;
    LangComponent *siLang;
};

class LangTest : public ::testing::Test {
protected:
    // DialogTexts() is changed by bound forms and outlives a test, so without the copy one test's
    // language would leak into the next.
    void SetUp() override { m_saved = DialogTexts(); }
    void TearDown() override { DialogTexts() = m_saved; }

private:
    TDialogTexts m_saved;
};

TEST_F(LangTest, LanguageComesFromTheParameterWithOneAsFallback)
{
    struct Case {
        const char *text;
        int language;
    };
    // Leading blanks are accepted, but a trailing blank, a fraction, other text or a number
    // outside 1 to 3 gives 1.
    const Case cases[] = {
        {"1", 1}, {"2", 2}, {"3", 3}, {" 2", 2}, {"", 1}, {"abc", 1}, {"2.5", 1}, {"2 ", 1}, {"0", 1}, {"4", 1}, {"-2", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        LangDispatcher d;
        // Starts from 3 so that an expected 1 has to come from the parsed text and not from a new
        // dispatcher's default.
        d.setActiveLanguage(3);
        d.setActiveLanguage(LangDispatcher::languageFromText(QString::fromUtf8(c.text)));
        EXPECT_EQ(d.ActiveLanguage(), c.language);
    }
    LangDispatcher d;
    EXPECT_EQ(d.ActiveLanguage(), 1);
    EXPECT_EQ(d.LangNames(), QStringList({QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}));
}

TEST_F(LangTest, SwitchingTheDispatcherSwitchesEveryBoundScreen)
{
    LangDispatcher dispatcher;
    // Both forms share the dispatcher, which is declared first and so outlives them.
    TF_Translated a(&dispatcher), b(&dispatcher);
    struct Case {
        int language;
        const char *title, *novo, *grava, *ids0, *ids1;
    };
    // Ends with 1 to show that the Portuguese comes back after translated texts have replaced it
    // on the controls.
    const Case cases[] = {
        {2, "Reporte", "&Nuevo", "&Grava", "Desea borrar el registro?", "Dados alterados. Deseja gravar o registro?"},
        {3, "Report", "&New", "&Grava", "Do you delete record?", "Do you save record?"},
        {1, "Relatorio", "&Novo", "&Grava", "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        for (TF_Translated *f : {&a, &b}) {
            EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.title));
            EXPECT_EQ(f->B_Novo->text(), QString::fromUtf8(c.novo));
            EXPECT_EQ(f->Novo1->text(), QString::fromUtf8(c.novo));
            EXPECT_EQ(f->B_Grava->text(), QString::fromUtf8(c.grava)); // empty translations keep the Portuguese
            EXPECT_EQ(f->B_Novo->toolTip(), QStringLiteral("Gravar e inserir um registro"));
            EXPECT_EQ(f->siLang->GetText("IDS_0"), QString::fromUtf8(c.ids0));
            EXPECT_EQ(f->siLang->GetText("IDS_1"), QString::fromUtf8(c.ids1));
        }
    }
    // An identifier with no row gives an empty string.
    EXPECT_EQ(a.siLang->GetText("IDS_9"), QString());
}

TEST_F(LangTest, AScreenMadeWhileALanguageIsActiveStartsInIt)
{
    LangDispatcher dispatcher;
    dispatcher.setActiveLanguage(2);
    TF_Translated f(&dispatcher);
    EXPECT_EQ(f.B_Novo->text(), QStringLiteral("&Nuevo"));
    // without a dispatcher: Portuguese
    TF_Translated alone(nullptr);
    EXPECT_EQ(alone.siLang->ActiveLanguage(), 1);
    EXPECT_EQ(alone.siLang->GetText("IDS_0"), QStringLiteral("Deseja excluir registro?"));
}

TEST_F(LangTest, DialogTextsFollowTheLanguage)
{
    LangDispatcher dispatcher;
    TF_Translated f(&dispatcher);
    EXPECT_EQ(DialogTexts().Yes, QStringLiteral("&Sim"));
    EXPECT_EQ(DialogTexts().Warning, QString::fromUtf8("Advertência"));
    // No control is read here: the switch reaches the shared texts through the DialogText rows of
    // the bound form's table.
    dispatcher.setActiveLanguage(2);
    EXPECT_EQ(DialogTexts().Yes, QStringLiteral("&Si"));
    EXPECT_EQ(DialogTexts().Warning, QString::fromUtf8("Advertência")); // no Spanish text: the Portuguese
    dispatcher.setActiveLanguage(3);
    EXPECT_EQ(DialogTexts().Yes, QStringLiteral("&Yes"));
}

TEST(LangText, EmptyTranslationKeepsThePortuguese)
{
    const LangText t{"x", Caption, {"Informação", "", "Information"}};
    EXPECT_EQ(textIn(t, 1), QString::fromUtf8("Informação"));
    EXPECT_EQ(textIn(t, 2), QString::fromUtf8("Informação"));
    EXPECT_EQ(textIn(t, 3), QStringLiteral("Information"));
    // 7 is outside the three languages and also yields the Portuguese instead of reading past the
    // entry's texts.
    EXPECT_EQ(textIn(t, 7), QString::fromUtf8("Informação"));
}

} // namespace
} // namespace vexor::ui
