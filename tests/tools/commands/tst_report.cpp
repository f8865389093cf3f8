// The page of velmora-profile report: what is on it, and that nothing on it runs or asks.

#include "tests/tools/Tool.h"

class tst_report : public QObject
{
    Q_OBJECT

private slots:
    void report_showsTheProfile();
    void report_showsAnEmptyProfile();
    void report_masksSecrets();
    void report_leavesUserInfoOutOfAddresses();
    void report_keepsTextsFromRunning();
    void report_linksToTheWebAlone_data();
    void report_linksToTheWebAlone();
    void report_asksForNothing();
    void report_drawsVisitsPerDayAndHour();
    void report_drawsThe60LastDays();
    void report_leavesOutPicturesThatAreNone();
    void report_putsFindingsFirst();
    void report_closesEveryElement();
    void report_isWrittenAsAWhole();
};

namespace
{
QByteArray pageOf(const TestDirectory &directory)
{
    const ToolRun run = runTool(directory, "report % -o -");
    if (run.status != 0 || !run.errors.isEmpty()) {
        QTest::qFail(run.errors.constData(), __FILE__, __LINE__);
    }
    return run.output;
}

#define CONTAINS(page, piece) QVERIFY2((page).contains(piece), (page).constData())
} // namespace

void tst_report::report_showsTheProfile()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    const QByteArray page = pageOf(directory);
    QVERIFY(page.startsWith("<!DOCTYPE html>\n<html lang=\"en\">\n"));
    CONTAINS(page, "<h2>Findings <small>0</small></h2>\n<p>Nothing is wrong.</p>");
    CONTAINS(page, "<h2>Bookmarks <small>2</small></h2>");
    const QByteArray picture = readFile(directory.file("thumbnail/000001.PNG")).toBase64();
    CONTAINS(page, "<li><img alt=\"\" src=\"data:image/png;base64," + picture
                       + "\"><a rel=\"noreferrer\" href=\"http://a.example/\">Alpha</a></li>");
    CONTAINS(page, "<a rel=\"noreferrer\" href=\"http://b.example/?x=1&amp;y=2\">\xe6\x97\xa5\xe6"
                   "\x9c\xac &lt;b&gt;</a>");
    CONTAINS(page, "<tr><td>2026/01/02 10:30</td><td><a rel=\"noreferrer\" "
                   "href=\"http://b.example/\">Second</a></td></tr>");
    CONTAINS(page, "<tr><td>pageInfo.Zoom</td><td><span class=\"changed\">1.2</span></td>"
                   "<td>1.0</td><td></td></tr>");
    CONTAINS(page, "<tr><td>pageInfo.startup</td><td>homepage</td><td>homepage</td><td>not in the "
                   "file</td></tr>");
    CONTAINS(page, "<li style=\"font-family: 'DejaVu\\20 Sans', monospace\">DejaVu Sans</li>");
    CONTAINS(page, "<h3>b.example</h3>");
    CONTAINS(page, "<tr><td>lang</td><td>/docs</td><td>2050-01-01 00:00 UTC</td><td></td>"
                   "<td></td></tr>");
    CONTAINS(page, "<tr><td>sid</td><td>/</td><td>end of the session</td><td>secure</td>"
                   "<td>HttpOnly</td></tr>");
    CONTAINS(page, "<tr><td>host.example</td><td>8080</td><td>digest</td><td>********</td>"
                   "<td>********</td></tr>");
}

void tst_report::report_showsAnEmptyProfile()
{
    const TestDirectory directory;
    const QByteArray page = pageOf(directory);
    CONTAINS(page, "<h2>History <small>0</small></h2>\n</section>");
    QVERIFY(!page.contains("<svg"));
    QVERIFY(page.endsWith("</body>\n</html>\n"));
}

void tst_report::report_masksSecrets()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    runTool(directory, "prefs set % proxy.proxyUserName kontoname");
    const QByteArray page = pageOf(directory);
    for (const char *const secret : {"geheim", "Z2VoZWlt", "bWU=", "kontoname", ">abc<"}) {
        QVERIFY2(!page.contains(secret), secret);
    }
}

void tst_report::report_leavesUserInfoOutOfAddresses()
{
    const QByteArray addresses[] = {"http://konto:geheim@h.example/x",
                                    "http://konto:ge heim%@geheim@h.example:x/",
                                    "http://konto:" + QByteArray(280, 'g') + "geheim@h.example/",
                                    "http:konto:geheim@h.example/"};
    for (const QByteArray &address : addresses) {
        const TestDirectory directory;
        writeFile(directory.file("bookmark.xml"),
                  "<bookmarks><bookmark id=\"000\"><href>" + address
                      + "</href><title/><thumbnail/></bookmark><bookmark id=\"001\"><href>"
                      + address + "</href><title>" + address
                      + "</title><thumbnail/></bookmark></bookmarks>");
        writeFile(directory.file("visit.xml"), "<history><pageInfo id=\"000\"><title/><url>"
                                                   + address + "</url><dateTime>" + address
                                                   + "</dateTime></pageInfo></history>");
        writeFile(directory.file("repostry_private.xml"),
                  "<repostry><pageInfo><home>" + address + "</home></pageInfo></repostry>");
        const QByteArray page = pageOf(directory);
        CONTAINS(page, "h.example");
        QVERIFY2(!page.contains("konto") && !page.contains("geheim") && !page.contains("gggg"),
                 page.constData());
    }
}

void tst_report::report_keepsTextsFromRunning()
{
    const TestDirectory directory;
    const QByteArray evil = "&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;&quot;'&amp;";
    writeFile(directory.file("bookmark.xml"),
              "<bookmarks><bookmark id=\"000\"><href>http://x/" + evil + "</href><title>" + evil
                  + "</title><thumbnail>" + evil + "</thumbnail></bookmark></bookmarks>");
    writeFile(directory.file("visit.xml"), "<history><pageInfo id=\"000\"><title>" + evil
                                               + "</title><url>" + evil + "</url><dateTime>" + evil
                                               + "</dateTime></pageInfo></history>");
    writeFile(directory.file("fontlist.xml"),
              "<fontlist><font id=\"000\">" + evil + "</font></fontlist>");
    writeFile(directory.file("authinfo.xml"), "<authentication><authInfo id=\"000\"><hostName>"
                                                  + evil + "</hostName><portNum>" + evil
                                                  + "</portNum><authType>" + evil
                                                  + "</authType></authInfo></authentication>");
    writeFile(directory.file("repostry.xml"), "<repostry_common><proxy><hostName>" + evil
                                                  + "</hostName></proxy><cookie><acceptCookie>"
                                                  + evil
                                                  + "</acceptCookie></cookie></repostry_common>");
    const QByteArray page = pageOf(directory);
    QVERIFY(!page.contains("<script"));
    QVERIFY(!page.contains("alert(1)</script"));
    QCOMPARE(page.count("</title>"), page.count("<title>"));
    CONTAINS(page, "&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt;&quot;");
    // In a style nothing but letters and digits stands as it is.
    CONTAINS(page, "font-family: '\\3c \\2f title\\3e \\3c script\\3e alert\\28 1\\29 ");
}

void tst_report::report_linksToTheWebAlone_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<bool>("isLink");
    QTest::newRow("http") << QByteArray("http://x/") << true;
    QTest::newRow("https") << QByteArray("https://x/") << true;
    QTest::newRow("capitals") << QByteArray("HTTP://x/") << true;
    QTest::newRow("script") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("script in capitals") << QByteArray("JavaScript:alert(1)") << false;
    QTest::newRow("blank before script") << QByteArray(" javascript:alert(1)") << false;
    QTest::newRow("data") << QByteArray("data:text/html,x") << false;
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("about") << QByteArray("about:blank") << false;
    QTest::newRow("nothing") << QByteArray() << false;
}

void tst_report::report_linksToTheWebAlone()
{
    QFETCH(QByteArray, url);
    QFETCH(bool, isLink);
    const TestDirectory directory;
    writeFile(directory.file("bookmark.xml"),
              "<bookmarks><bookmark id=\"000\"><href>" + url
                  + "</href><title>T</title><thumbnail/></bookmark></bookmarks>");
    const QByteArray page = pageOf(directory);
    QCOMPARE(page.contains("<a "), isLink);
    CONTAINS(page, "no picture</span>");
}

// No address of the page leads anywhere but into itself, and the policy says the same.
void tst_report::report_asksForNothing()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    const QByteArray page = pageOf(directory);
    CONTAINS(page, "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
                   "style-src 'unsafe-inline'; img-src data:\">");
    QCOMPARE(page.count(" src=\""), page.count(" src=\"data:image/png;base64,"));
    QCOMPARE(page.count("<link"), 1);
    CONTAINS(page, "<link rel=\"icon\" href=\"data:,\">");
    QVERIFY(!page.contains("url(") && !page.contains("@import") && !page.contains("<script"));
}

void tst_report::report_drawsVisitsPerDayAndHour()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    const QByteArray page = pageOf(directory);
    QCOMPARE(page.count("<svg "), 2);
    QCOMPARE(page.count("<rect "), 2 + 24);
    CONTAINS(page, "<title>2026-01-01: 1 visit</title>");
    CONTAINS(page, "<title>9 to 10 o'clock: 1 visit</title>");
    CONTAINS(page, "<title>11 to 12 o'clock: 0 visits</title>");
}

void tst_report::report_drawsThe60LastDays()
{
    const TestDirectory directory;
    writeFile(directory.file("visit.xml"),
              "<history><pageInfo><dateTime>2026/03/01 00:00</dateTime></pageInfo>"
              "<pageInfo><dateTime>2020/01/01 00:00</dateTime></pageInfo></history>");
    const QByteArray page = pageOf(directory);
    QCOMPARE(page.count("<rect "), 60 + 24);
    CONTAINS(page, "2026-01-01 to 2026-03-01");
}

void tst_report::report_leavesOutPicturesThatAreNone()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    writeFile(directory.file("thumbnail/000001.PNG"), "<svg onload=\"alert(1)\"/>");
    const QByteArray page = pageOf(directory);
    QCOMPARE(page.count("<img "), 1);
    QCOMPARE(page.count("no picture</span>"), 1);
}

void tst_report::report_putsFindingsFirst()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    writeFile(directory.file("visit.xml"), "<history><pageInfo>");
    const QByteArray page = pageOf(directory);
    CONTAINS(page, "<div class=\"finding\"><p><strong>visit.xml</strong>: it is damaged at line 1");
    QVERIFY(page.indexOf("id=\"findings\"") < page.indexOf("id=\"bookmarks\""));
}

void tst_report::report_closesEveryElement()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    writeFile(directory.file("fontlist.xml"), "<fontlist><font>A");
    const QByteArray page = pageOf(directory);
    const char *const elements[] = {"html", "head",  "body",  "style", "title", "section", "h1",
                                    "h2",   "h3",    "p",     "div",   "table", "tr",      "td",
                                    "th",   "thead", "tbody", "ul",    "li",    "a",       "svg",
                                    "rect", "text",  "span",  "small", "strong"};
    for (const char *const element : elements) {
        const QByteArray name(element);
        QCOMPARE(page.count("<" + name + ">") + page.count("<" + name + " "),
                 page.count("</" + name + ">"));
    }
}

void tst_report::report_isWrittenAsAWhole()
{
    const TestDirectory directory;
    writeGoodProfile(directory);
    COMPARE_RUN(runTool(directory, "report % -o %page.html"), 0, "", "");
    QVERIFY(readFile(directory.file("page.html")).endsWith("</html>\n"));
    QVERIFY(!QFileInfo(directory.file("page.html")).permission(QFile::ReadOther));
    const ToolRun run = runTool(directory, "report % -o %none/page.html");
    QCOMPARE(run.status, 2);
    QVERIFY(run.errors.startsWith("velmora-profile: '" + directory.path().toUtf8()
                                  + "none/page.html' cannot be written: "));
}

QTEST_GUILESS_MAIN(tst_report)
#include "tst_report.moc"
