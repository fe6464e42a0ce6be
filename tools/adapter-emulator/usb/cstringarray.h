#ifndef CSTRINGARRAY_H
#define CSTRINGARRAY_H

#include <QByteArray>
#include <QStringList>

#include <vector>

// Texts as the null-terminated array of C strings that exec and spawn take,
// valid as long as the object.
class CStringArray
{
public:
    explicit CStringArray(const QStringList &texts);
    CStringArray(const CStringArray &) = delete;
    CStringArray &operator=(const CStringArray &) = delete;

    char **data() { return pointers_.data(); }

private:
    std::vector<QByteArray> storage_;
    std::vector<char *> pointers_;
};

#endif // CSTRINGARRAY_H
