#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The Chinese messages file against the code: every text the code passes to tr() or translate()
// has a finished translation there that keeps the source's placeholders.
class MessagePackTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextOfTheCodeIsTranslated();
    void translationsKeepThePlaceholders();
    void oneChineseWordForEachThing_data();
    void oneChineseWordForEachThing();

private:
    struct Message {
        QString translation;
        bool finished = false;
    };
    using Key = std::pair<QString, QString>; // context, source
    static QMap<Key, Message> readTs(const QString& path);

    QMap<Key, Message> m_pack;
};

QMap<MessagePackTest::Key, MessagePackTest::Message> MessagePackTest::readTs(const QString& path) {
    QMap<Key, Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            Message message;
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A plural text's translation holds its forms as elements of their own.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            messages.insert({context, source}, message);
        }
    }
    // A file read only in part would let the texts after the fault go unchecked.
    if (xml.hasError()) {
        qWarning("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
        return {};
    }
    return messages;
}

void MessagePackTest::initTestCase() {
    m_pack = readTs(QStringLiteral(ZEV_MESSAGES_TS));
    QVERIFY2(!m_pack.isEmpty(), ZEV_MESSAGES_TS);
}

void MessagePackTest::everyTextOfTheCodeIsTranslated() {
    QTemporaryDir dir;
    const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lupdate.start(QStringLiteral(ZEV_LUPDATE),
                  QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"),
                              QStringLiteral("none")} +
                      QString::fromUtf8(ZEV_MESSAGE_SOURCES).split(QLatin1Char('|')) +
                      QStringList{QStringLiteral("-ts"), extracted});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    const QMap<Key, Message> used = readTs(extracted);
    QVERIFY(!used.isEmpty());

    QStringList untranslated;
    for (auto message = used.begin(); message != used.end(); ++message) {
        const Message found = m_pack.value(message.key());
        if (!found.finished || found.translation.isEmpty())
            untranslated << message.key().first + QStringLiteral(": ") + message.key().second;
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
}

void MessagePackTest::translationsKeepThePlaceholders() {
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    const auto placeholders = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
            found << match.captured();
        found.sort();
        return found;
    };
    QStringList differing;
    for (auto message = m_pack.begin(); message != m_pack.end(); ++message) {
        if (placeholders(message.key().second) != placeholders(message->translation))
            differing << message.key().second + QStringLiteral(" -> ") + message->translation;
    }
    QVERIFY2(differing.isEmpty(), qPrintable(differing.join(QLatin1Char('\n'))));
}

// A thing the window names in one word is named with that word in every message too, so the
// window and the command line never call one column or one result two things.
void MessagePackTest::oneChineseWordForEachThing_data() {
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("chinese");
    // The column titles of two or more words, as the language pack words them.
    const QMap<Key, Message> windowPack = readTs(QStringLiteral(ZEV_WINDOW_PACK_TS));
    QVERIFY(!windowPack.isEmpty());
    for (auto text = windowPack.begin(); text != windowPack.end(); ++text) {
        const QString& english = text.key().second;
        if (QStringList{QStringLiteral("RX Freq"), QStringLiteral("RX Tone"),
                        QStringLiteral("TX Freq"), QStringLiteral("TX Tone"),
                        QStringLiteral("Scan Add"), QStringLiteral("Busy Lock")}
                .contains(english))
            QTest::newRow(qPrintable(english)) << english << text->translation;
    }
    QTest::newRow("verified") << QStringLiteral("verif") << QStringLiteral("校验");
}

void MessagePackTest::oneChineseWordForEachThing() {
    QFETCH(QString, english);
    QFETCH(QString, chinese);
    QStringList others;
    for (auto message = m_pack.begin(); message != m_pack.end(); ++message) {
        const QString& source = message.key().second;
        // An example of the command line's output quotes its English form.
        if (source.contains(english, Qt::CaseInsensitive) &&
            !source.contains(QLatin1Char('\'') + QStringLiteral("CH03 ") + english) &&
            !message->translation.contains(chinese))
            others << source + QStringLiteral(" -> ") + message->translation;
    }
    QVERIFY2(others.isEmpty(), qPrintable(others.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(MessagePackTest)
#include "tst_messagepack.moc"
