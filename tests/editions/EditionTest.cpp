// One edition's program as built from its own resources: the start dialog as
// its author laid it out, the main window's caption, and the document, which
// must open in the real engine with the pages the edition's paper notes
// promise. MORAVEL_EDITION names the edition this binary was built with.
#include <gtest/gtest.h>
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QTest>

#include <memory>
#include <string>

#include "EditionFacts.h"
#include "main_window/Main.h"
#include "platform/resources/ResourceStream.h"
#include "platform/wordprocessor/engine/Engine.h"
#include "start_dialog/StartDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/Program.h"

using testing_support::FakeServer;
using testing_support::Program;

namespace {

constexpr int kPageTolerance = 40;  // twips; about 0.7 mm

class Edition : public ::testing::Test {
protected:
    void SetUp() override {
        facts_ = edition_facts::find(MORAVEL_EDITION);
        ASSERT_NE(facts_, nullptr) << "EditionFacts.h does not describe edition " << MORAVEL_EDITION;
    }

    const edition_facts::Edition& facts() const { return *facts_; }

private:
    const edition_facts::Edition* facts_ = nullptr;
};

class EditionForms : public Edition {
protected:
    void SetUp() override {
        Edition::SetUp();
        if (!HasFatalFailure())
            program_ = std::make_unique<Program>();
    }

    // The paper notes and the title, as the edition has them (absent ones too).
    struct LabelCase {
        const char* name;
        std::optional<edition_facts::Label> expected;
    };
    std::vector<LabelCase> labelCases() const {
        return {{"Label3", facts().label3}, {"Label8", facts().label8}, {"Label9", facts().label9}};
    }

    std::unique_ptr<Program> program_;
};

TEST_F(EditionForms, WindowsCarryTheEditionCaptions) {
    EXPECT_EQ(Form1->windowTitle(), facts().mainCaption);
    EXPECT_EQ(Form2->windowTitle(), facts().dialogCaption);
}

TEST_F(EditionForms, DialogHasTheDesignedFixedClientAreaFilledByItsPanel) {
    const QSize client = facts().dialogClient;
    EXPECT_EQ(Form2->size(), client);
    EXPECT_EQ(Form2->minimumSize(), client);
    EXPECT_EQ(Form2->maximumSize(), client);
    EXPECT_EQ(Form2->Panel1->geometry(), QRect(QPoint(0, 0), client));
}

TEST_F(EditionForms, LabelsStandWhereDesignedWithTheirText) {
    for (const LabelCase& c : labelCases()) {
        SCOPED_TRACE(c.name);
        auto* label = Form2->findChild<QLabel*>(QString::fromLatin1(c.name));
        if (!c.expected) {
            EXPECT_EQ(label, nullptr) << "this edition has no such label";
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->parentWidget(), Form2->Panel1);
        EXPECT_EQ(label->pos(), c.expected->pos);
        EXPECT_EQ(label->text(), c.expected->text);
        EXPECT_FALSE(label->isHidden());
    }
}

TEST_F(EditionForms, ButtonsKeepTheirPlaceSizeAndRoles) {
    EXPECT_EQ(Form2->Button1->geometry(), facts().startButton);
    EXPECT_EQ(Form2->Button2->geometry(), facts().quitButton);
    EXPECT_EQ(Form2->Button1->text(), QStringLiteral("Start"));
    EXPECT_EQ(Form2->Button2->text(), QStringLiteral("Quit"));
    EXPECT_TRUE(Form2->Button1->isDefault());
    EXPECT_FALSE(Form2->Button2->isDefault());
    // Tab goes from Quit to Start.
    EXPECT_EQ(Form2->Button2->nextInFocusChain(), Form2->Button1);
}

// On the shorter dialog of an edition, components left where another edition
// had them overlap or fall off the edge; the text sizes the labels here, so
// this also shows a note too long for its dialog.
TEST_F(EditionForms, NothingOverlapsOrRunsOffTheDialog) {
    std::vector<QWidget*> parts = {Form2->Image2, Form2->Button1, Form2->Button2};
    for (const LabelCase& c : labelCases())
        if (auto* label = Form2->findChild<QLabel*>(QString::fromLatin1(c.name)))
            parts.push_back(label);
    const QRect client = Form2->Panel1->contentsRect();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->objectName().toStdString());
        EXPECT_TRUE(client.contains(parts[i]->geometry()))
            << "geometry " << parts[i]->geometry().x() << "," << parts[i]->geometry().y() << " " << parts[i]->width()
            << "x" << parts[i]->height();
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << "overlaps " << parts[j]->objectName().toStdString();
    }
}

// What every edition shares with the first one: window decoration, banner and fonts.
TEST_F(EditionForms, SharesTheCommonDesign) {
    EXPECT_FALSE(Form2->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Form2->windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(Form2->Image2->geometry(), QRect(8, 7, 368, 42));
    EXPECT_FALSE(Form2->Image2->pixmap().isNull()) << "banner missing";

    struct FontCase {
        QWidget* widget;
        int pixelSize;
        bool bold;
    };
    std::vector<FontCase> fonts = {
        {Form2, 11, false}, {Form2->Button1, 11, false}, {Form2->Button2, 11, false}, {Form2->Label3, 37, true}};
    for (const char* note : {"Label8", "Label9"})
        if (auto* label = Form2->findChild<QLabel*>(QString::fromLatin1(note)))
            fonts.push_back({label, 21, false});
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        // Requested and found: a stand-in face is wider, and the notes no longer fit.
        EXPECT_EQ(c.widget->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(QFontInfo(c.widget->font()).family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(c.widget->font().pixelSize(), c.pixelSize);
        EXPECT_EQ(c.widget->font().bold(), c.bold);
    }
}

// The buttons are bound by name in the resource; a binding lost in an
// edition's copy would leave a dialog that cannot be left.
TEST_F(EditionForms, EnterStartsWithThisEditionsDocument) {
    const auto document = resources::ResourceStream::find("p1", resources::RT_RCDATA);
    ASSERT_TRUE(document);
    FakeServer server;
    program_->Run({[] {
                       QWidget* focused = QApplication::focusWidget();
                       EXPECT_EQ(focused, Form2->Button1);
                       QTest::keyClick(focused ? focused : Form2, Qt::Key_Return);
                   },
                   [&] {
                       EXPECT_FALSE(Form2->isVisible());
                       EXPECT_EQ(server.objectsCreated, 1);
                       EXPECT_EQ(server.lastStorageSize, document->size());
                       Form1->close();
                   }});
    EXPECT_TRUE(program_->messages.isEmpty()) << program_->messages.join('\n').toStdString();
}

TEST_F(EditionForms, QuitEndsWithoutOpeningTheDocument) {
    FakeServer server;
    program_->Run({[] { QTest::mouseClick(Form2->Button2, Qt::LeftButton); }});
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(server.objectsCreated, 0);
}

TEST_F(Edition, DocumentOpensWithThePagesItsNotesPromise) {
    const auto document = resources::ResourceStream::find("p1", resources::RT_RCDATA);
    ASSERT_TRUE(document) << "the edition was built without its document";
    const auto loaded = wordprocessor::Engine::instance().load(document->bytes());
    ASSERT_EQ(loaded->pageCount(), static_cast<int>(facts().pages.size()));
    for (int i = 0; i < loaded->pageCount(); ++i) {
        const edition_facts::Paper& paper = facts().pages[i];
        SCOPED_TRACE("page " + std::to_string(i + 1) + ", expected " + paper.name);
        const QRect r = loaded->pageRect(i);
        EXPECT_NEAR(std::min(r.width(), r.height()), paper.shortSide, kPageTolerance);
        EXPECT_NEAR(std::max(r.width(), r.height()), paper.longSide, kPageTolerance);
    }
}

}  // namespace
