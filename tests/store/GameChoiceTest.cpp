/*
 * Checks how the game is read from store::GameChoiceFile in a folder. Only the exact text ssq or
 * dlt, with surrounding spaces and line ends ignored, picks a game. A missing, empty, upper-case,
 * unknown or repeated text opens GameId::Ssq. RememberGame returns false for a folder that does
 * not exist.
 */
#include "store/GameChoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cq;

TEST(GameChoice, TheFileNamesTheGameOrTheFirstGameOpens)
{
    struct Case {
        const char* written; // nullptr: no file
        GameId read;
    };
    const Case cases[] = {
        {nullptr, GameId::Ssq}, {"dlt\n", GameId::Dlt}, {"ssq", GameId::Ssq}, {" dlt \r\n", GameId::Dlt},
        {"", GameId::Ssq},      {"DLT", GameId::Ssq},   {"kl8\n", GameId::Ssq}, {"dltdltdltdltdltdltdlt", GameId::Ssq},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written ? c.written : "(no file)");
        QTemporaryDir dir;
        if (c.written) {
            QFile f(QDir(dir.path()).filePath(store::GameChoiceFile));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.written);
        }
        EXPECT_EQ(store::RememberedGame(dir.path()).id, c.read);
    }
}

TEST(GameChoice, WhatIsRememberedIsReadBackAndAFolderThatCannotTakeItSaysSo)
{
    QTemporaryDir dir;
    // Writing Dlt, Ssq, then Dlt again shows that each call replaces the previous choice.
    for (const Game* g : {&DltGame(), &SsqGame(), &DltGame()}) {
        ASSERT_TRUE(store::RememberGame(dir.path(), *g));
        EXPECT_EQ(store::RememberedGame(dir.path()).id, g->id);
    }
    EXPECT_FALSE(store::RememberGame(dir.path() + QStringLiteral("/no/such/folder"), DltGame()));
}
