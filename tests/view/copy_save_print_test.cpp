#include <QTest>
class T: public QObject{Q_OBJECT};QTEST_MAIN(T)
#include "copy_save_print_test.moc"
