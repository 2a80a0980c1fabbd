// Listens on the accessibility bus as a screen reader does and writes each
// focus and state change it hears as one line, with the role and name of its
// object read back at once:
//     atspi_events ADDRESS
//     focus page tab 'Calculate parameters'
//     state-changed:selected 1 page tab 'Calculate parameters'
// The registration lasts as long as this program's connection: it runs until
// it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <cstdio>

namespace {

class Listener : public QObject {
    Q_OBJECT
public:
    explicit Listener(QDBusConnection bus) : bus_(std::move(bus)) {}

public slots:
    void stateChanged(const QDBusMessage& message) {
        const QVariantList args = message.arguments();
        if (args.size() < 2) return;
        write(QStringLiteral("state-changed:%1 %2").arg(args[0].toString()).arg(args[1].toInt()),
              message);
    }
    void focus(const QDBusMessage& message) { write(QStringLiteral("focus"), message); }

private:
    QVariant ask(const QDBusMessage& about, const QString& interface, const QString& method,
                 const QVariantList& args) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(about.service(), about.path(), interface, method);
        call.setArguments(args);
        const QDBusMessage reply = bus_.call(call, QDBus::Block, 5000);
        return reply.arguments().value(0);
    }
    void write(const QString& event, const QDBusMessage& message) {
        const QString role = ask(message, QStringLiteral("org.a11y.atspi.Accessible"),
                                 QStringLiteral("GetRoleName"), {})
                                 .toString();
        const QString name =
            ask(message, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                {QStringLiteral("org.a11y.atspi.Accessible"), QStringLiteral("Name")})
                .value<QDBusVariant>()
                .variant()
                .toString();
        std::printf("%s %s '%s'\n", qPrintable(event), qPrintable(role), qPrintable(name));
        std::fflush(stdout);
    }

    QDBusConnection bus_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: atspi_events ADDRESS\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]),
                                                        QStringLiteral("accessibility"));
    if (!bus.isConnected()) {
        std::fprintf(stderr, "atspi_events: cannot reach the accessibility bus\n");
        return 1;
    }
    Listener listener(bus);
    const QString event = QStringLiteral("org.a11y.atspi.Event.");
    bus.connect(QString(), QString(), event + QStringLiteral("Object"),
                QStringLiteral("StateChanged"), &listener, SLOT(stateChanged(QDBusMessage)));
    bus.connect(QString(), QString(), event + QStringLiteral("Focus"), QStringLiteral("Focus"),
                &listener, SLOT(focus(QDBusMessage)));
    for (const QString& kind :
         {QStringLiteral("object:state-changed:"), QStringLiteral("focus:")}) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        call.setArguments({kind, QStringList(), QString()});
        bus.call(call);
    }
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}

#include "atspi_events.moc"
