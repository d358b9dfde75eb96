-- Page 7 of the register. Deal: role 1 with two fines (one half paid), an assessed
-- row, and three bordereaux (an increase on buildings partly paid, an intravilan
-- sale, an extravilan reduction partly used). Vale: the roles a locality tax chooses
-- from (a house of 85.4 m2 with 3 members, a legal person, a role whose only building
-- was sold in 2020, a young man, a role with no code and no members).
-- The counters of settings.ini stand after these rows, as in a kept database.
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX, NRPERS) VALUES (1, 'Deal', '1', 'POP ION', 'FIZICA', 'NU', 2);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, UM, CANT, TIP, SUMA2, RESTINI)
  VALUES (101, 1, '2026-02-10', 'Deal', '1', 'Salubritate', 'Salubritate', 'PV 7', 7, 100, 0, 0, 'buc', 1, 'M', 150, 0);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, UM, CANT, TIP, SUMA2, RESTINI)
  VALUES (102, 1, '2026-01-15', 'Deal', '1', 'Iluminat', 'Iluminat', '', 0, 0, 80, 0, 'buc', 1, 'M', 0, 80);
INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, UM, CANT, TIP, SUMA2, RESTINI)
  VALUES (103, 1, '2026-01-01', 'Deal', '1', 'Impozit pe cladiri', 'Cladiri', '', 0, 294, 0, 29, 'buc', 1, 'A', 294, 0);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, FISIER, SUMAINI, SUMAC)
  VALUES (201, 1, 'Impozit pe cladiri', 'DECIZIE 4', 4, 'Majorare', 'Cladiri', '2026-02-05', '2026-02-01', 'PAG2', 300, 100);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (202, 1, 'Impozit pe teren intravilan', 'CV 1', 9, 'Vanzare', 'Vie', '2026-01-20', '2026-01-01', 'PAG4', 'AL4A', '0.5', -200, -200);
INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, FISIER, CAMP1, VAL1, SUMAINI, SUMAC)
  VALUES (203, 1, 'Impozit pe teren extravilan', '', 2, 'Reducere', 'Teren arabil', '2026-03-02', '2026-03-01', 'PAG1', 'L1A', '0', -50, -20);

INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX, NRPERS) VALUES (11, 'Vale', '11', 'IONESCU MARIA', '2850312400014', 'FIZICA', 'NU', 3);
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX, NRPERS) VALUES (12, 'Vale', '12', 'SC VALEA SRL', '14399840', 'JURIDICA', 'NU', 0);
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX, NRPERS) VALUES (13, 'Vale', '13', 'POPA VASILE', '1500611400029', 'FIZICA', 'NU', 1);
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX, NRPERS) VALUES (14, 'Vale', '14', 'DOBRE ION', '5010902400039', 'FIZICA', 'NU', 2);
INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX, NRPERS) VALUES (15, 'Vale', '15', 'STAN ELENA', '', 'FIZICA', 'NU', 0);
INSERT INTO Pag2 (IDGOS, IDCLAD, TIPC, DESTINATIE, SUPRAFD, ANUL, ZONA, RANG, DATAIN, DATAVANZ, DATAOUT)
  VALUES (11, 11, 'R', 1, 85.4, 1990, 'A', 4, '2010-01-01', NULL, NULL);
INSERT INTO Pag2 (IDGOS, IDCLAD, TIPC, DESTINATIE, SUPRAFD, ANUL, ZONA, RANG, DATAIN, DATAVANZ, DATAOUT)
  VALUES (13, 13, 'R', 1, 60, 1975, 'A', 4, '2001-01-01', '2020-05-01', '2020-05-01');
INSERT INTO Pag7 (IDGOS, LIN2) VALUES (11, 1);
