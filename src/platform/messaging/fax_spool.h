#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

// Fax hand-over. The fax service of the workstation takes a job either as a
// folder in its spool folder (the document and the list of numbers), which
// it picks up on its own, or through its command (sendfax) when one is set.
namespace messaging {

class fax_failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct fax_recipient {
    QString number;  // as dialled: the outside-line prefix included
    QString name;
};

struct fax_job {
    QString document;  // the file to send
    QString sender;    // the sender's name, also the subject
    QString server;    // the computer whose fax service sends; empty: this one
    std::vector<fax_recipient> recipients;
};

// The number dialled: the outside-line code and "," when the code is not
// blank, then the number.
QString dialled_number(const QString& outside_line, const QString& number);

// Leaves the job as one folder in `spool`: the document under its own name,
// recipients.txt (UTF-8, one "number<TAB>name" line each) and job.txt with
// the document's name, the sender and the fax server. The folder appears whole or not at
// all. Returns its path; raises fax_failure.
QString spool_fax_job(const QString& spool, const fax_job& job);

// Runs the fax command with the job: `command` is the program, then "-h"
// and the fax server when one is named, for every recipient "-d" and the
// number, then the document (no shell). A
// program that cannot start or ends with an error raises fax_failure.
void run_fax_command(const QString& command, const fax_job& job, int timeout_ms = 60000);

}  // namespace messaging
