-- A transfer without debt in two lines of one group (summed in the history), a
-- cash receipt without debt, and a role's receipt that is not listed.
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CODCLAS, NUMEP, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (5, -1, -1, 'CARD BANCA', 12, '2026-03-02', 'Taxa salubrizare', '21.A.9', 'Ion Ana', 'Ion Ana', 'CASA1', 30, 30, 'V');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CODCLAS, NUMEP, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (5, -1, -1, 'CARD BANCA', 12, '2026-03-02', 'Taxa salubrizare', '21.A.9', 'Ion Ana', 'Ion Ana', 'CASA1', 20, 20, 'V');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, GRUPA, CODCLAS, NUMEP, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (4, -1, -1, 'VLD', 90, '2026-03-03', 'Taxa certificat', '21.A.8', 'Dan Ene', 'Dan Ene', 'ADMIN', 15, 15, 'C');
INSERT INTO Chitante (IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, NUMEP, PLATNUME, INCANUME, CURENT, TOTAL, TIP)
  VALUES (6, 1, 3, 'VLD', 91, '2026-03-01', 'Deal', '1', 'Salubritate', 'Pop Ion', 'Pop Ion', 'CASA1', 60, 60, 'C');
