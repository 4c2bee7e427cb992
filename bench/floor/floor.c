/* The floor a run without a window is measured against: a minimal C program that does the I/O of
 * such a run and nothing else. It reads DIR/Humpzone.TSK, then writes the given script and report
 * bytes to DIR/Humpzone.SCR and DIR/Humpzone.OUT with the same atomic replace as the program
 * (temporary file, write, fchmod, fsync, close, rename, then fsync of the folder). */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char *slurp(const char *path, size_t *size)
{
    int fd = open(path, O_RDONLY);
    if (fd < 0)
        exit(1);
    struct stat st;
    fstat(fd, &st);
    char *bytes = malloc((size_t)st.st_size + 1);
    *size = (size_t)read(fd, bytes, (size_t)st.st_size);
    close(fd);
    return bytes;
}

static void replace(const char *dir, const char *name, const char *bytes, size_t size)
{
    char target[4096], temporary[4096];
    snprintf(target, sizeof target, "%s/%s", dir, name);
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", target);
    int fd = mkstemp(temporary);
    if (fd < 0 || write(fd, bytes, size) != (ssize_t)size || fchmod(fd, 0644) || fsync(fd) || close(fd)
        || rename(temporary, target))
        exit(1);
}

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    char task[4096];
    size_t size, scriptSize, reportSize;
    snprintf(task, sizeof task, "%s/Humpzone.TSK", argv[1]);
    free(slurp(task, &size));
    char *script = slurp(argv[2], &scriptSize);
    char *report = slurp(argv[3], &reportSize);
    replace(argv[1], "Humpzone.SCR", script, scriptSize);
    replace(argv[1], "Humpzone.OUT", report, reportSize);
    int dirfd = open(argv[1], O_RDONLY | O_DIRECTORY);
    fsync(dirfd);
    close(dirfd);
    return 0;
}
