Path: news.example.net!feed.example.org!not-for-mail
From: "Mary O'Neill" <mary@folk.example.org>
Newsgroups: rec.music.folk,alt.music.misc
Subject: Re: Session tunes for beginners
Date: Tue, 22 Dec 2026 21:14:07 +0000
Organization: Folk	Society of Example
Lines: 6
Message-ID: <Tunes.1234@Folk.Example.ORG>
References: <abc@example.net>
 <def@example.net>
X-Newsreader: SomeReader 1.0
Summary: three tunes to start with
Xref: news.example.net rec.music.folk:4711

Start with these three:

  The Kesh jig
  Britches full of stitches
  Out on the ocean
-- Mary
