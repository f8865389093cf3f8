#include "tests/identical/Script.h"

#include "bookmarks/VLMC_HistorySetting.h"
#include "core/QEXC_TextCodec.h"
#include "core/VLMC_OlpUrl.h"

#include <QtCore/QUrl>

namespace
{
const char *const kUrls[] = {"",
                             "http://localhost/",
                             "http://LOCALHOST:80/a",
                             "http://localhost.example.com/",
                             "http://127.0.0.1/",
                             "http://127.0.0.255:8080/",
                             "http://user:word@127.0.0.1/",
                             "http://127.0.1.1/",
                             "http://127.0.0.1.example.com/",
                             "http://128.0.0.1/",
                             "http://[::1]/",
                             "http://www.example.com/",
                             "http://WWW.Example.Com/#127.0.0.1",
                             "http://other.example.com/?localhost",
                             "file:///localhost",
                             "localhost",
                             "//localhost/a",
                             "about:blank"};

char kFirstHost[] = "www.example.com";
char kSecondHost[] = "OTHER.example.com";
char kNoHost[] = "";

void playLocalHosts()
{
    const Part part("local hosts");
    for (const char *const text : kUrls) {
        const QUrl url(utf8(text));
        QByteArray results;
        results += shown(VLMC_OlpUrl::IsOlpContents(url, 0, kFirstHost, kSecondHost));
        results += ' ' + shown(VLMC_OlpUrl::IsOlpContents(url, 1, kFirstHost, kSecondHost));
        results += ' ' + shown(VLMC_OlpUrl::IsOlpContents(url, 1, nullptr, nullptr));
        results += ' ' + shown(VLMC_OlpUrl::IsOlpContents(url, 1, kNoHost, kNoHost));
        line(QByteArray(text) + ": " + results);
    }
}

QByteArray fromSjis(const QByteArray &bytes)
{
    return shown(QEXC_TextCodec::fromSJIS(bytes.constData()));
}

// Rows that Qt's versions read alike: kana, Greek, Cyrillic and the kanji of both levels.
void playShiftJis()
{
    const char *const rows[] = {"\x82", "\x88", "\x89", "\x8A", "\x8B", "\x8F", "\x90",
                                "\x97", "\x98", "\x99", "\x9F", "\xE0", "\xE5", "\xE9"};
    for (const char *const row : rows) {
        const Part part("Shift_JIS, row " + QByteArray(row));
        for (int trail = 0x9F; trail <= 0xF1; ++trail) {
            line(shown(trail) + ' ' + fromSjis(row + QByteArray(1, char(trail))));
        }
    }
    const Part part("Shift_JIS, single bytes");
    line("none", QEXC_TextCodec::fromSJIS(nullptr).isEmpty());
    line(fromSjis("") + ' ' + fromSjis("plain \\ ~ text\n\x7F") + ' ' + fromSjis("a\x82\xA0z"));
    for (int byte = 0xA1; byte <= 0xDF; ++byte) {
        line(fromSjis(QByteArray(1, char(byte))));
    }
}

void playClipping()
{
    const char *const texts[] = {"",
                                 "ascii",
                                 "\xC3\xA9\xC3\xA9\xC3\xA9",
                                 "\xE3\x81\x82\xE3\x82\xA2",
                                 "\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
                                 "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80z",
                                 "e\xCC\x81\xE2\x80\x8D"};
    VLMC_HistorySetting history;
    for (const char *const text : texts) {
        const Part part("clipped texts, " + QByteArray(text));
        for (int bytes = -1; bytes < 13; ++bytes) {
            line(shown(bytes) + ": " + shown(history.ClipString(utf8(text), bytes)));
        }
    }
}
} // namespace

void playTexts()
{
    playLocalHosts();
    playShiftJis();
    playClipping();
}
