#include "signalscene.h"
#include "simulatorthread.h"
#include "spectrumgenerator.h"

#include <QTcpSocket>
#include <QtTest>

#include <cmath>

// The simulated analyzer's signal scene (its commands are tested with the
// command table): set from the command line, shared by every client, and a
// flat channel whose power a channel-power reading of the sweep gives back.
namespace {

// What the Gaussian filter 3 dB down at RBW/2 passes of noise of density D:
// D times sqrt(pi / (4 ln 2)) RBW.
double noiseBandwidth(double rbw)
{
    return std::sqrt(M_PI / (4 * std::log(2.0))) * rbw;
}

} // namespace

class TestSignalScene : public QObject
{
    Q_OBJECT

private slots:
    void flatChannelInTheSweep_data();
    void flatChannelInTheSweep();
    void toneInTheSweep_data();
    void toneInTheSweep();
    void neighbouringChannels();
    void emissionFallsOffOutsideTheChannel_data();
    void emissionFallsOffOutsideTheChannel();
    void everyClientSeesTheScene();

private:
    static QString ask(QTcpSocket &socket, const QByteArray &line);
};

QString TestSignalScene::ask(QTcpSocket &socket, const QByteArray &line)
{
    socket.write(line + '\n');
    socket.flush();
    QByteArray reply;
    while (!reply.endsWith('\n') && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    return QString::fromUtf8(reply).trimmed();
}

// Over three times the channel's width the band of the channel holds its
// power: the mean level as power, times width over the noise bandwidth of
// the Gaussian filter 3 dB down at RBW/2, sqrt(pi / (4 ln 2)) RBW, the
// convention an analyzer's band power reading divides by.
void TestSignalScene::flatChannelInTheSweep_data()
{
    QTest::addColumn<double>("rbw");
    QTest::addColumn<double>("power");
    QTest::newRow("10 kHz, -30 dBm") << 10e3 << -30.0;
    QTest::newRow("30 kHz, -30 dBm") << 30e3 << -30.0;
    QTest::newRow("3 kHz, -60 dBm") << 3e3 << -60.0;
}

void TestSignalScene::flatChannelInTheSweep()
{
    QFETCH(double, rbw);
    QFETCH(double, power);
    const double width = 2e6;
    SpectrumGenerator generator(7);
    generator.setCarriers({});
    QVERIFY(generator.scene().apply(QStringLiteral("CHANnel,1.5e9,%1,%2").arg(width).arg(power)));
    SpectrumGenerator::Setup setup;
    setup.start = 1.5e9 - 1.5 * width;
    setup.stop = 1.5e9 + 1.5 * width;
    setup.points = 801;
    setup.rbw = rbw;
    const QVector<double> levels = generator.sweep(setup);
    const int centre = setup.points / 2;
    const int half = int(width * 0.5 * setup.points / (3 * width));
    double sum = 0;
    for (int i = centre - half; i <= centre + half; ++i)
        sum += std::pow(10.0, levels.at(i) / 10.0);
    const double measured = 10 * std::log10(sum / (2 * half + 1) * width / noiseBandwidth(rbw));
    QVERIFY2(std::abs(measured - power) < 0.2, qPrintable(QString::number(measured)));
    // Outside the channel only the noise floor is left.
    QVERIFY(levels.first() < SpectrumGenerator::noiseFloor(setup) + 15);
}

// A tone reads its level at the point nearest to it, wherever it falls
// between two points, and is gone a few RBWs away.
void TestSignalScene::toneInTheSweep_data()
{
    QTest::addColumn<double>("frequency");
    QTest::newRow("on a point") << 1.0e9;
    QTest::newRow("between two points") << 1.0e9 + 5e3;
}

void TestSignalScene::toneInTheSweep()
{
    QFETCH(double, frequency);
    SpectrumGenerator generator(7);
    generator.setCarriers({});
    QVERIFY(generator.scene().apply(QStringLiteral("CW,%1,-40").arg(frequency, 0, 'f', 0)));
    QVERIFY(generator.scene().apply(QStringLiteral("CW,1.003e9,-100")));
    SpectrumGenerator::Setup setup;
    setup.start = 0.995e9;
    setup.stop = 1.005e9;
    setup.points = 801;
    setup.rbw = 10e3;
    const QVector<double> levels = generator.sweep(setup);
    const int nearest = int(std::lround((frequency - setup.start) / 12.5e3));
    QVERIFY2(std::abs(levels.at(nearest) + 40.0) < 0.1,
             qPrintable(QString::number(levels.at(nearest))));
    QVERIFY(levels.at(nearest + 8) < -90.0);
    QCOMPARE(generator.scene().describe(),
             QStringLiteral("CW,%1,-40;CW,1003000000,-100").arg(frequency, 0, 'f', 0));
}

// A main channel with neighbours 40 dB weaker at plus and minus 5 MHz:
// each band of the sweep holds its own channel's power, not the main
// channel's skirt.
void TestSignalScene::neighbouringChannels()
{
    SpectrumGenerator generator(7);
    generator.setCarriers({});
    for (const QString &entry : {QStringLiteral("CHANnel,1.5 GHz,1 MHz,-30"),
                                 QStringLiteral("CHANnel,1.495 GHz,1 MHz,-70"),
                                 QStringLiteral("CHANnel,1.505 GHz,1 MHz,-70")})
        QVERIFY(generator.scene().apply(entry));
    SpectrumGenerator::Setup setup;
    setup.start = 1.49e9;
    setup.stop = 1.51e9;
    setup.points = 801;
    setup.rbw = 10e3;
    const QVector<double> levels = generator.sweep(setup);
    const double step = (setup.stop - setup.start) / (setup.points - 1);
    const auto bandPower = [&](double centre) {
        const int first = int(std::lround((centre - 0.5e6 - setup.start) / step)) + 1;
        const int last = int(std::lround((centre + 0.5e6 - setup.start) / step)) - 1;
        double sum = 0;
        for (int i = first; i <= last; ++i)
            sum += std::pow(10.0, levels.at(i) / 10.0);
        return 10 * std::log10(sum / (last - first + 1) * 1e6 / noiseBandwidth(setup.rbw));
    };
    QVERIFY2(std::abs(bandPower(1.5e9) + 30) < 0.2, qPrintable(QString::number(bandPower(1.5e9))));
    QVERIFY2(std::abs(bandPower(1.495e9) + 70) < 0.3,
             qPrintable(QString::number(bandPower(1.495e9))));
    QVERIFY2(std::abs(bandPower(1.505e9) + 70) < 0.3,
             qPrintable(QString::number(bandPower(1.505e9))));
    QCOMPARE(generator.scene().channelList().size(), 3);
}

// A channel with a rate: beside it the level falls by that many dB per MHz
// from the level inside, until the noise floor takes over; the rate is told
// back with the channel.
void TestSignalScene::emissionFallsOffOutsideTheChannel_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("10 dB/MHz") << 10.0;
    QTest::newRow("40 dB/MHz") << 40.0;
}

void TestSignalScene::emissionFallsOffOutsideTheChannel()
{
    QFETCH(double, rate);
    SpectrumGenerator generator(7);
    generator.setCarriers({});
    QVERIFY(generator.scene().apply(QStringLiteral("CHANnel,1.8 GHz,3.84 MHz,10,%1").arg(rate)));
    QVERIFY(!generator.scene().apply(QStringLiteral("CHANnel,1.8 GHz,3.84 MHz,10,-3")));
    QCOMPARE(generator.scene().describe(),
             QStringLiteral("CHANNEL,1800000000,3840000,10,%1").arg(rate));
    const double rbw = 10e3;
    const double inside = generator.scene().powerAt(1.8e9, rbw);
    const double edge = 1.8e9 + 1.92e6;
    for (double beyond : {0.5e6, 1.0e6}) {
        const double fall = 10 * std::log10(inside / generator.scene().powerAt(edge + beyond, rbw));
        QVERIFY2(std::abs(fall - rate * beyond / 1e6) < 0.1, qPrintable(QString::number(fall)));
    }
    SpectrumGenerator::Setup setup;
    setup.start = 1.8e9 + 20e6;
    setup.stop = 1.8e9 + 21e6;
    setup.points = 101;
    setup.rbw = rbw;
    const QVector<double> far = generator.sweep(setup);
    // Far out only the floor is left.
    QVERIFY2(*std::max_element(far.cbegin(), far.cend()) < -60,
             qPrintable(QString::number(*std::max_element(far.cbegin(), far.cend()))));
}

void TestSignalScene::everyClientSeesTheScene()
{
    SimulatorServer::Options options = SimulatorThread::defaultOptions();
    options.sceneSignals << QStringLiteral("CHANnel,1e9,1e6,-20") << QStringLiteral("CLEar")
                         << QStringLiteral("CHANnel,2 GHz,3 MHz,-25");
    SimulatorThread sim(options);
    QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    QTcpSocket first;
    QTcpSocket second;
    first.connectToHost(QHostAddress::LocalHost, sim.port());
    second.connectToHost(QHostAddress::LocalHost, sim.port());
    QVERIFY(first.waitForConnected(5000));
    QVERIFY(second.waitForConnected(5000));
    QCOMPARE(ask(second, ":SIM:SIGN?"), QStringLiteral("CHANNEL,2000000000,3000000,-25"));
    first.write(":SIM:SIGN CHAN,3e9,1e6,-10\n");
    first.flush();
    QCOMPARE(ask(first, "*OPC?"), QStringLiteral("1"));
    QCOMPARE(ask(second, ":SIM:SIGN?"),
             QStringLiteral("CHANNEL,2000000000,3000000,-25;CHANNEL,3000000000,1000000,-10"));
}

QTEST_MAIN(TestSignalScene)
#include "tst_signalscene.moc"
