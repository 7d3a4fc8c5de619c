# Writes the MIME news articles of the import's charset tests, made by Python's email package,
# into the directory named by the first argument, one file per case.
import email.charset
import email.policy
import sys
from email.header import Header
from email.message import EmailMessage
from email.mime.text import MIMEText

out = sys.argv[1]
lf = email.policy.default.clone(linesep="\n")
lf_compat = email.policy.compat32.clone(linesep="\n")


def head(m, n, sender, subject):
    m["From"] = sender
    m["Newsgroups"] = "rec.music.folk"
    m["Subject"] = subject
    m["Date"] = "Mon, 12 Sep 94 10:20:3%d GMT" % n
    m["Message-ID"] = "<mime.%d@example.de>" % n
    return m


def save(name, m, policy):
    with open(out + "/" + name, "wb") as f:
        f.write(m.as_bytes(policy=policy))


# Quoted-printable UTF-8 text; the sender's name in an ISO-8859-1 word, the subject in UTF-8.
utf8_qp = email.charset.Charset("utf-8")
utf8_qp.body_encoding = email.charset.QP
m = MIMEText("Grüße aus Köln — das kostet 5 €.\nZweite Zeile.\n", "plain", utf8_qp)
head(m, 1, Header("Jörg Müller", "iso-8859-1").encode() + " <joerg@example.de>",
     Header("Grüße aus Köln — 5 €", "utf-8").encode())
save("qp", m, lf_compat)

# Base64 ISO-8859-1 text with the subject in an ISO-8859-1 word.
latin1_base64 = email.charset.Charset("iso-8859-1")
latin1_base64.body_encoding = email.charset.BASE64
m = MIMEText("Smörgåsbord för alla.\n", "plain", latin1_base64)
head(m, 2, "Asa Berg <asa@example.se>", Header("Über Käse", "iso-8859-1").encode())
save("base64", m, lf_compat)

# The plain alternative of an HTML mail.
m = EmailMessage(policy=lf)
head(m, 3, "Fritz <fritz@example.de>", "Alternative")
m.set_content("Plain wins: Füße.\n")
m.add_alternative("<html><body><p>HTML loses</p></body></html>\n", subtype="html")
save("alternative", m, lf)

# Text with a PDF of 120 KB attached.
m = EmailMessage(policy=lf)
head(m, 4, "Eva <eva@example.de>", "Report")
m.set_content("See the report.\n")
m.add_attachment(b"%PDF-1.4\n" + bytes(120 * 1024 - 9), maintype="application",
                 subtype="pdf", filename="report.pdf")
save("mixed", m, lf)

# A mail: quoted-printable UTF-8 text, the sender's name in an ISO-8859-1 word.
m = MIMEText("Hallo Bj\u00f6rn, sch\u00f6ne Gr\u00fc\u00dfe!\n", "plain", utf8_qp)
m["From"] = Header("J\u00f6rg M\u00fcller", "iso-8859-1").encode() + " <joerg@example.de>"
m["To"] = Header("Bj\u00f6rn Berg", "utf-8").encode() + " <bjorn@gate.example.org>"
m["Subject"] = Header("Gr\u00fc\u00dfe", "utf-8").encode()
m["Date"] = "Mon, 12 Sep 94 10:20:35 GMT"
m["Message-ID"] = "<mime.mail@example.de>"
save("mail", m, lf_compat)
